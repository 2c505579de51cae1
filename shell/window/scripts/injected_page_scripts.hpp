#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvro {

struct InjectedScriptInputs {
  // The bridge script as rendered for this run.
  std::string_view bridge_script;
  std::string_view window_label;
  std::string_view webview_label;
  // The origin the page is served from and the scheme that serves it (platform()).
  std::string_view private_origin;
  std::string_view asset_scheme;
  // The page scripts of the registered plug-ins, in registration order; a plug-in
  // without one adds nothing.
  std::vector<std::string_view> plugin_scripts;
};

// Every script that the web view runs in each document and frame before the page's
// own, in the order they must run: the message-channel writer, the marker and
// internals, the bridge script, the labels, the core, then each plug-in's script in
// a function of its own.
std::vector<std::string> injected_page_scripts(const InjectedScriptInputs& inputs);

// The path plug-in's page script for this platform's separator and list delimiter.
std::string path_plugin_script(std::string_view separator, std::string_view delimiter);

}  // namespace nuvro
