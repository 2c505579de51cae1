/*
 * Builds the program's capability set by expanding its single main-window grant through the
 * permission manifests. The set gets the manifests, the expanded allow and deny tables and the
 * per-plug-in global scopes.
 */
#include "capability/build_capability_set.hpp"

#include <utility>

#include "capability/expand_grant.hpp"
#include "capability/permission_manifests.hpp"

namespace nuvro {

CapabilityGrant main_window_grant() {
  return CapabilityGrant{
      .context = ExecutionContext::local(),
      .windows = {GlobPattern("main")},
      .webviews = {},
      .permissions = {"core:default", "opener:default"},
  };
}

Result<CapabilitySet> build_capability_set() {
  PermissionTable manifests = build_permission_manifests();
  Result<ExpandedGrant> expanded = expand_grant(manifests, main_window_grant());
  if (!expanded) return std::unexpected(std::move(expanded.error()));
  // No command scopes are passed because expansion refuses permissions that carry both commands
  // and a scope. With the flag false, the program's own commands from local pages need no entry.
  return CapabilitySet(std::move(manifests), std::move(expanded->allowed), std::move(expanded->denied),
                       CommandScopeTable{}, std::move(expanded->global_scopes),
                       /*app_commands_always_checked=*/false);
}

}  // namespace nuvro
