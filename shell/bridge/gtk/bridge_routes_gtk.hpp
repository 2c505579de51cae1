#pragma once

#include <webkit2/webkit2.h>

#include "bridge/transport/bridge_route.hpp"
#include "common/result.hpp"

namespace nuvro {

// Prepares a web context for the bridge, before it has a web view: serves the `ipc`
// scheme (secure, open to cross-origin reads) and loads the web-process extension
// that carries message-channel texts with their document's URL. Fails when the
// extension is not beside the program.
Result<void> prepare_bridge_context(WebKitWebContext* context);

// Connects both routes of a web view of a prepared context to the dispatcher, before
// the view loads anything. The route lives as long as the view.
void attach_bridge_routes(WebKitWebView* view, BridgeRoute route);

}  // namespace nuvro
