#pragma once

#include "bridge/bridge_answer.hpp"
#include "bridge/bridge_call.hpp"
#include "capability/capability_set.hpp"
#include "opener/opener_system.hpp"

namespace nuvro {

// `open_url` for one call, start to end: reads the command scopes of the grants
// that admitted the call and the opener's global scope, then the arguments,
// checks the URL and opens it. Blocks until the system has taken the URL; answers
// JSON null or the failure. Without a capability set no URL is allowed.
BridgeAnswer run_open_url(const CapabilitySet* capabilities, const BridgeCall& call, OpenerSystem& system);

}  // namespace nuvro
