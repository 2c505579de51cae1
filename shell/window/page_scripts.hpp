#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "window/builder.hpp"

namespace nuvro {

// The window layer's own scripts that go around the program's: each may be empty while
// the window layer has none of that kind.
struct WindowLayerScripts {
  std::string_view ipc_channel_writer;
  std::string_view marker_and_internals;
  std::string_view core_bundle;
};

// The scripts that every document and frame of a web view runs before its own, in order:
// the message-channel writer, the marker and internals object, the builder's bridge script,
// the window's metadata, the core bundle, then each plug-in's page script in registration
// order. Empty scripts are left out.
std::vector<std::string> build_page_scripts(const Builder& builder,
                                            const WindowLayerScripts& own,
                                            std::string_view window_label,
                                            std::string_view webview_label);

// Defines __NUVRO_INTERNALS__.metadata with the two labels.
std::string metadata_script(std::string_view window_label, std::string_view webview_label);

// A plug-in's script in a function of its own, so its names stay private.
std::string wrap_plugin_script(std::string_view script);

}  // namespace nuvro
