#pragma once

#include <memory>
#include <span>

#include "bridge/bridge_answer.hpp"
#include "bridge/bridge_call.hpp"
#include "capability/capability_set.hpp"
#include "opener/check_url_access.hpp"
#include "opener/opener_system.hpp"

namespace nuvro {

// `open_url` for one call, start to end: reads the opener's global scope (after
// the call's own command scopes), the arguments, checks the URL and opens it.
// Blocks until the system has taken the URL; answers JSON null or the failure.
// Without a capability set no URL is allowed.
BridgeAnswer run_open_url(const CapabilitySet* capabilities,
                          std::span<const std::shared_ptr<const UrlScopeLists>> command_scopes,
                          const BridgePayload& payload, OpenerSystem& system);

}  // namespace nuvro
