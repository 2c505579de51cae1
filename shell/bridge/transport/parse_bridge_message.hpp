#pragma once

#include <string_view>

#include "bridge/bridge_call.hpp"
#include "common/result.hpp"

namespace nuvro {

// A call as the message channel carries it, with the route's own flag.
struct BridgeMessage {
  BridgeCall call;
  // Set once the scheme route has failed in the posting document.
  bool custom_protocol_ipc_blocked = false;
};

// Reads the JSON text that a document wrote to the message channel. The origin and
// the labels are left for the caller. A failure holds the reader's message.
Result<BridgeMessage> parse_bridge_message(std::string_view text);

}  // namespace nuvro
