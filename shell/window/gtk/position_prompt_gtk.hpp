#pragma once

#include "window/gtk/window_layer_gtk.hpp"

namespace nuvro {

// Decides the web view's permission requests: a position request is answered from the
// user's remembered choice for the page's origin, else by asking the user once; every other
// kind of request is left to the engine.
gboolean on_permission_request(WebKitWebView* webview, WebKitPermissionRequest* request,
                               gpointer layer);

// Takes the user's answers once their file has been read, and decides the position
// requests that waited for them.
void position_permissions_read(WindowLayer* layer, PositionPermissions read);

}  // namespace nuvro
