#pragma once

#include <functional>

#include "bridge/bridge_call.hpp"
#include "bridge/bridge_resolver.hpp"

namespace nuvro {

// The program's hook into the bridge for commands without the "plugin:" prefix: true
// when it took (and answers, now or later) the call, false, without answering, when it
// does not know it. The call carries the grants that the gate matched (none for the
// program's own commands from a local page).
using AppCommandHandler = std::function<bool(BridgeCall&, const BridgeResolver&)>;

}  // namespace nuvro
