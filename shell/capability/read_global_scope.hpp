#pragma once

#include <memory>
#include <string_view>

#include "capability/capability_set.hpp"
#include "capability/convert_scope.hpp"
#include "capability/scope.hpp"
#include "capability/scope_lists.hpp"
#include "common/result.hpp"

namespace nuvro {

// A plug-in's global scope in its own entry type (the program's own commands
// pass `app_scope_key`). Converted once per name and entry type, then shared; a
// missing scope reads as empty lists; a failed conversion is not cached, so the
// next read tries again.
template <ScopeEntry Entry>
Result<std::shared_ptr<const ScopeLists<Entry>>> read_global_scope(const CapabilitySet& capabilities,
                                                                   std::string_view plugin) {
  const CapabilitySet::Lock held = capabilities.lock();
  ScopeCache& cache = capabilities.global_scope_cache(held, plugin);
  if (auto cached = cache.find<Entry>()) return cached;

  static const Scope no_scope;
  const auto found = capabilities.global_scopes().find(plugin);
  Result<ScopeLists<Entry>> converted =
      convert_scope<Entry>(found == capabilities.global_scopes().end() ? no_scope : found->second);
  if (!converted) return std::unexpected(std::move(converted.error()));

  auto shared = std::make_shared<const ScopeLists<Entry>>(std::move(*converted));
  cache.store<Entry>(shared);
  return shared;
}

}  // namespace nuvro
