#pragma once

#include "bridge/transport/bridge_http_answer.hpp"
#include "bridge/transport/bridge_http_request.hpp"
#include "bridge/transport/bridge_route.hpp"

namespace nuvro {

// Answers one request of the web view to the `ipc` scheme: OPTIONS at once, POST
// through the dispatcher (whose answer may come later, from any thread), anything
// else with 405. `route` is null when the web view that made the request is gone.
void serve_bridge_scheme(const BridgeHttpRequest& request, const BridgeRoute* route,
                         BridgeHttpResponder respond);

}  // namespace nuvro
