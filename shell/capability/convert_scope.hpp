#pragma once

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "capability/scope.hpp"
#include "capability/scope_lists.hpp"
#include "common/result.hpp"

namespace nuvro {

namespace detail {

template <ScopeEntry Entry>
Result<std::vector<Entry>> convert_scope_values(const std::vector<nlohmann::json>& values) {
  std::vector<Entry> entries;
  entries.reserve(values.size());
  for (const nlohmann::json& value : values) {
    Result<Entry> entry = Entry::from_scope_value(value);
    if (!entry) return std::unexpected(std::move(entry.error()));
    entries.push_back(std::move(*entry));
  }
  return entries;
}

}  // namespace detail

// Allow entries in order, then deny entries in order; the first entry that does
// not convert fails the whole scope with its own message.
template <ScopeEntry Entry>
Result<ScopeLists<Entry>> convert_scope(const Scope& scope) {
  auto allow = detail::convert_scope_values<Entry>(scope.allow);
  if (!allow) return std::unexpected(std::move(allow.error()));
  auto deny = detail::convert_scope_values<Entry>(scope.deny);
  if (!deny) return std::unexpected(std::move(deny.error()));
  return ScopeLists<Entry>{std::move(*allow), std::move(*deny)};
}

}  // namespace nuvro
