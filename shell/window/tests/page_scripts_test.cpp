/*
 * Tests the ordered list of scripts injected into each page. The expected order is channel writer,
 * marker, bridge, metadata, core bundle, then each plugin's page script in registration order,
 * wrapped in its own function. Plugins with an empty script add nothing, and window layer scripts
 * not given are left out.
 */
#include "window/page_scripts.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

// A plugin whose name and page script are fixed at construction and which claims no command.
class ScriptPlugin : public Plugin {
 public:
  ScriptPlugin(std::string name, std::string script)
      : name_(std::move(name)), script_(std::move(script)) {}
  std::string_view name() const override { return name_; }
  std::string_view page_script() const override { return script_; }
  bool handle(std::string_view, BridgeCall&, const BridgeResolver&) override { return false; }

 private:
  std::string name_;
  std::string script_;
};

TEST(PageScripts, WindowLayerScriptsAroundTheBridgeThenPluginsInRegistrationOrder) {
  Builder builder;
  builder.set_bridge_script("BRIDGE");
  builder.register_plugin(std::make_unique<ScriptPlugin>("opener", "OPENER"));
  builder.register_plugin(std::make_unique<ScriptPlugin>("path", "PATH"));
  // An empty script adds no entry, so "app" is absent from the expected list.
  builder.register_plugin(std::make_unique<ScriptPlugin>("app", ""));
  builder.register_plugin(std::make_unique<ScriptPlugin>("event", "EVENT"));

  const auto scripts = build_page_scripts(
      builder, {.ipc_channel_writer = "IPC", .marker_and_internals = "MARK", .core_bundle = "CORE"},
      "main", "main");

  EXPECT_EQ(scripts, (std::vector<std::string>{
                         "IPC",
                         "MARK",
                         "BRIDGE",
                         metadata_script("main", "main"),
                         "CORE",
                         "(function () { OPENER })();",
                         "(function () { PATH })();",
                         "(function () { EVENT })();",
                     }));
}

TEST(PageScripts, MissingWindowLayerScriptsAreLeftOut) {
  Builder builder;
  builder.set_bridge_script("BRIDGE");
  const auto scripts = build_page_scripts(builder, {}, "main", "main");
  EXPECT_EQ(scripts, (std::vector<std::string>{"BRIDGE", metadata_script("main", "main")}));
}

TEST(PageScripts, MetadataWritesTheLabelsAsJsonStrings) {
  EXPECT_EQ(metadata_script("main", "main"),
            "Object.defineProperty(window.__NUVRO_INTERNALS__, 'metadata', { value: "
            "{ currentWindow: { label: \"main\" }, currentWebview: { label: \"main\" } } });");
  // A quote and a backslash in a label come out escaped, so both labels stay valid JSON strings.
  const std::string odd = metadata_script("a\"b", "c\\d");
  EXPECT_NE(odd.find(R"(label: "a\"b")"), std::string::npos);
  EXPECT_NE(odd.find(R"(label: "c\\d")"), std::string::npos);
}

}  // namespace
}  // namespace nuvro
