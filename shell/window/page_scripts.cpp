/*
 * Builds the list of scripts a web view runs before each document, from the builder, the window
 * layer's own scripts and the two labels. The labels are embedded as JSON strings, and each
 * plug-in script is wrapped in a function of its own.
 */
#include "window/page_scripts.hpp"

#include <nlohmann/json.hpp>

namespace nuvro {
namespace {

std::string json_string(std::string_view text) {
  // The replace handler turns invalid UTF-8 into replacement characters instead of throwing. With
  // ensure_ascii off, other non-ASCII text is kept as is.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string metadata_script(std::string_view window_label, std::string_view webview_label) {
  return "Object.defineProperty(window.__NUVRO_INTERNALS__, 'metadata', { value: "
         "{ currentWindow: { label: " +
         json_string(window_label) + " }, currentWebview: { label: " +
         json_string(webview_label) + " } } });";
}

std::string wrap_plugin_script(std::string_view script) {
  return "(function () { " + std::string(script) + " })();";
}

std::vector<std::string> build_page_scripts(const Builder& builder,
                                            const WindowLayerScripts& own,
                                            std::string_view window_label,
                                            std::string_view webview_label) {
  std::vector<std::string> scripts;
  const auto add = [&](std::string_view script) {
    // Empty scripts are dropped here, so a missing script of the window layer or builder leaves no
    // gap.
    if (!script.empty()) scripts.emplace_back(script);
  };
  add(own.ipc_channel_writer);
  add(own.marker_and_internals);
  add(builder.bridge_script());
  // The metadata script is never empty, so it bypasses the empty check.
  scripts.push_back(metadata_script(window_label, webview_label));
  add(own.core_bundle);
  for (const auto& plugin : builder.plugins())
    if (!plugin->page_script().empty()) scripts.push_back(wrap_plugin_script(plugin->page_script()));
  return scripts;
}

}  // namespace nuvro
