#pragma once

#include "bridge/bridge_call.hpp"
#include "bridge/transport/bridge_http_request.hpp"
#include "common/result.hpp"

namespace nuvro {

// Reads an `ipc` scheme POST into a call: command, content type, invoke key, origin,
// callback numbers, then payload. The first failure's text is what the page sees.
// The labels are left for the caller.
Result<BridgeCall> read_bridge_request(const BridgeHttpRequest& request);

}  // namespace nuvro
