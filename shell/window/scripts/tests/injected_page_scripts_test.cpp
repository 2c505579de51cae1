/*
 * Checks the order and contents of the injected scripts and the filling of the path plug-in's
 * template. A shared input set has a webview label with quotes, to test escaping. Its plug-in list
 * has an empty entry in the middle, to test skipping.
 */
#include "window/scripts/injected_page_scripts.hpp"

#include <gtest/gtest.h>

#include "nuvro_page_scripts.hpp"

namespace nuvro {
namespace {

// The middle plug-in script is empty, and the last ends in a line comment followed by a newline.
InjectedScriptInputs inputs() {
  return {
      .bridge_script = "/* bridge */",
      .window_label = "main",
      .webview_label = "it's \"side\"",
      .private_origin = "nuvro://localhost",
      .asset_scheme = "nuvro",
      .plugin_scripts = {"first();\n", "", "// last\n"},
  };
}

TEST(InjectedPageScripts, RunInTheirFixedOrderWithPluginsLast) {
  const std::vector<std::string> scripts = injected_page_scripts(inputs());
  // Five fixed scripts plus the two non-empty plug-in scripts make seven.
  ASSERT_EQ(scripts.size(), 7u);
  EXPECT_EQ(scripts[0], ipc_message_writer_js);
  EXPECT_EQ(scripts[1], internals_js);
  EXPECT_EQ(scripts[2], "/* bridge */");
  // The metadata and core scripts are recognized by a marker text each, since their full contents
  // come from templates.
  EXPECT_NE(scripts[3].find("'metadata'"), std::string::npos);
  EXPECT_NE(scripts[4].find("'__NUVRO_PATTERN__'"), std::string::npos);
  // A plug-in without a script adds nothing; each script gets a function of its own,
  // which a closing line comment must not swallow.
  EXPECT_EQ(scripts[5], "(function () { first();\n })();");
  EXPECT_EQ(scripts[6], "(function () { // last\n })();");
}

TEST(InjectedPageScripts, WriteValuesAsJsonStrings) {
  const std::vector<std::string> scripts = injected_page_scripts(inputs());
  // The double quotes in the webview label must appear backslash-escaped, while the apostrophe
  // stays as is.
  EXPECT_NE(scripts[3].find(R"(currentWindow: { label: "main" })"), std::string::npos) << scripts[3];
  EXPECT_NE(scripts[3].find(R"(currentWebview: { label: "it's \"side\"" })"), std::string::npos) << scripts[3];
  EXPECT_NE(scripts[4].find(R"(const privateOrigin = "nuvro://localhost")"), std::string::npos);
  EXPECT_NE(scripts[4].find(R"(const assetScheme = "nuvro")"), std::string::npos);
  // No script may keep an unfilled placeholder.
  for (const std::string& script : scripts) EXPECT_EQ(script.find("__TEMPLATE_"), std::string::npos) << script;
}

TEST(PathPluginScript, HoldsThePlatformsSeparators) {
  struct Case {
    std::string_view separator, delimiter, sep_text, delimiter_text;
  };
  // One case uses Linux's separators and one uses a backslash separator, which must appear
  // JSON-escaped.
  for (const Case& c : {Case{"/", ":", R"(sep: "/")", R"(delimiter: ":")"},
                        Case{"\\", ";", R"(sep: "\\")", R"(delimiter: ";")"}}) {
    const std::string script = path_plugin_script(c.separator, c.delimiter);
    EXPECT_NE(script.find(c.sep_text), std::string::npos) << script;
    EXPECT_NE(script.find(c.delimiter_text), std::string::npos) << script;
    EXPECT_EQ(script.find("__TEMPLATE_"), std::string::npos) << script;
  }
}

}  // namespace
}  // namespace nuvro
