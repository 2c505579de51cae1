#include "window/scripts/injected_page_scripts.hpp"

#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "nuvro_page_scripts.hpp"

namespace nuvro {
namespace {

std::string js_string(std::string_view value) {
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Replaces each placeholder everywhere, one after the other, with its value.
std::string fill_template(std::string_view text,
                          std::initializer_list<std::pair<std::string_view, std::string>> values) {
  std::string filled(text);
  for (const auto& [placeholder, value] : values) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = filled.find(placeholder, from)) != std::string::npos;
         from = at + placeholder.size()) {
      out.append(filled, from, at - from);
      out.append(value);
    }
    out.append(filled, from);
    filled = std::move(out);
  }
  return filled;
}

}  // namespace

std::string path_plugin_script(std::string_view separator, std::string_view delimiter) {
  return fill_template(path_plugin_js, {{"__TEMPLATE_sep__", js_string(separator)},
                                        {"__TEMPLATE_delimiter__", js_string(delimiter)}});
}

std::vector<std::string> injected_page_scripts(const InjectedScriptInputs& inputs) {
  std::vector<std::string> scripts{
      std::string(ipc_message_writer_js),
      std::string(internals_js),
      std::string(inputs.bridge_script),
      fill_template(metadata_js, {{"__TEMPLATE_window_label__", js_string(inputs.window_label)},
                                  {"__TEMPLATE_webview_label__", js_string(inputs.webview_label)}}),
      fill_template(core_js, {{"__TEMPLATE_private_origin__", js_string(inputs.private_origin)},
                              {"__TEMPLATE_asset_scheme__", js_string(inputs.asset_scheme)}}),
  };
  for (const std::string_view script : inputs.plugin_scripts) {
    if (script.empty()) continue;
    scripts.push_back("(function () { " + std::string(script) + " })();");
  }
  return scripts;
}

}  // namespace nuvro
