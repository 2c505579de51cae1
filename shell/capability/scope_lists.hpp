#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/result.hpp"

namespace nuvro {

// A plug-in's own scope entry type, made from one stored JSON value.
template <class Entry>
concept ScopeEntry = requires(const nlohmann::json& value) {
  { Entry::from_scope_value(value) } -> std::same_as<Result<Entry>>;
};

// A scope converted to a plug-in's entry type.
template <class Entry>
struct ScopeLists {
  std::vector<Entry> allow;
  std::vector<Entry> deny;
};

}  // namespace nuvro
