#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "capability/allowed_command.hpp"
#include "capability/capability_set.hpp"
#include "capability/convert_scope.hpp"
#include "capability/scope_lists.hpp"
#include "common/result.hpp"

namespace nuvro {

// The command scope of a call: the scopes named by the scope ids of the entries
// that the gate matched, in entry order, each converted once per scope id and
// entry type and then shared. Entries without a scope id add nothing.
template <ScopeEntry Entry>
Result<std::vector<std::shared_ptr<const ScopeLists<Entry>>>> read_command_scope(
    const CapabilitySet& capabilities, std::span<const AllowedCommand> matched) {
  std::vector<std::shared_ptr<const ScopeLists<Entry>>> scopes;
  const CapabilitySet::Lock held = capabilities.lock();
  for (const AllowedCommand& entry : matched) {
    if (!entry.scope_id) continue;
    ScopeCache& cache = capabilities.command_scope_cache(held, *entry.scope_id);
    if (auto cached = cache.find<Entry>()) {
      scopes.push_back(std::move(cached));
      continue;
    }
    const auto found = capabilities.command_scopes().find(*entry.scope_id);
    if (found == capabilities.command_scopes().end()) {
      // Dropping it would also drop its deny list.
      return fail("command scope " + std::to_string(*entry.scope_id) + " is missing");
    }
    Result<ScopeLists<Entry>> converted = convert_scope<Entry>(found->second);
    if (!converted) return std::unexpected(std::move(converted.error()));
    auto shared = std::make_shared<const ScopeLists<Entry>>(std::move(*converted));
    cache.store<Entry>(shared);
    scopes.push_back(std::move(shared));
  }
  return scopes;
}

}  // namespace nuvro
