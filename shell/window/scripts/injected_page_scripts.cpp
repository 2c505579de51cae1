/*
 * Assembles the scripts injected into each document, in their fixed order, and fills the path
 * plug-in's template. Template placeholders are replaced with JSON string literals, so labels and
 * origins arrive in the page as quoted data. Non-empty plug-in scripts follow the core, each
 * wrapped in its own function.
 */
#include "window/scripts/injected_page_scripts.hpp"

#include <nlohmann/json.hpp>

#include "common/fill_template.hpp"
#include "common/json_text.hpp"
#include "nuvro_page_scripts.hpp"

namespace nuvro {

std::string path_plugin_script(std::string_view separator, std::string_view delimiter) {
  // Both values are written as JSON strings, so a backslash separator appears in the script as
  // "\\".
  return fill_template(path_plugin_js, {{"__TEMPLATE_sep__", json_text(separator)},
                                        {"__TEMPLATE_delimiter__", json_text(delimiter)}});
}

std::vector<std::string> injected_page_scripts(const InjectedScriptInputs& inputs) {
  // The writer and internals scripts are copied verbatim, and the bridge script is used as given.
  // The fixed scripts are not checked for emptiness.
  std::vector<std::string> scripts{
      std::string(ipc_message_writer_js),
      std::string(internals_js),
      std::string(inputs.bridge_script),
      fill_template(metadata_js, {{"__TEMPLATE_window_label__", json_text(inputs.window_label)},
                                  {"__TEMPLATE_webview_label__", json_text(inputs.webview_label)}}),
      fill_template(core_js, {{"__TEMPLATE_private_origin__", json_text(inputs.private_origin)},
                              {"__TEMPLATE_asset_scheme__", json_text(inputs.asset_scheme)}}),
  };
  for (const std::string_view script : inputs.plugin_scripts) {
    // Empty plug-in scripts are skipped, so a plug-in without a page script leaves no wrapper.
    if (script.empty()) continue;
    scripts.push_back("(function () { " + std::string(script) + " })();");
  }
  return scripts;
}

}  // namespace nuvro
