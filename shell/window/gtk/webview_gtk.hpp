#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "bridge/transport/bridge_route.hpp"
#include "window/gtk/hosted_window_gtk.hpp"
#include "window/webview_options.hpp"

namespace nuvro {

// Makes the window's web view in the layer's web context: settings, page scripts, the
// handlers for new windows, the page's own close and permission requests, both bridge
// routes; then opens the address, shows the view and gives it the keyboard focus.
void create_webview(HostedWindow* hosted, const WebviewOptions& options,
                    const std::vector<std::string>& page_scripts, BridgeRoute route,
                    const std::string& address, bool focus);

}  // namespace nuvro
