#pragma once

#include "bridge/bridge_call.hpp"
#include "bridge/bridge_resolver.hpp"

namespace halvik {

// The program's own native commands: only `greet`, answered before it returns.
bool handle_app_command(nuvro::BridgeCall& call, const nuvro::BridgeResolver& resolver);

}  // namespace halvik
