#pragma once

#include <nlohmann/json.hpp>

#include "bridge/bridge_resolver.hpp"
#include "common/result.hpp"

namespace nuvro {

// Answers ok with the value, or with the failure's message as the error.
inline bool resolve_with(const BridgeResolver& resolver, const Result<nlohmann::json>& outcome) {
  return outcome ? resolver.resolve_value(*outcome) : resolver.reject(outcome.error().message);
}

}  // namespace nuvro
