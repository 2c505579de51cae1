/*
 * Holds the fixed command and scope tables of a capability set. It also hands out per-name and
 * per-id scope caches, which may only be reached with a Lock proving the set's mutex is held.
 */
#include "capability/capability_set.hpp"

#include <cassert>
#include <utility>

namespace nuvro {

CapabilitySet::CapabilitySet(PermissionTable manifests, CommandTable allowed, CommandTable denied,
                             CommandScopeTable command_scopes, GlobalScopeTable global_scopes,
                             bool app_commands_always_checked)
    : manifests_(std::move(manifests)),
      allowed_(std::move(allowed)),
      denied_(std::move(denied)),
      command_scopes_(std::move(command_scopes)),
      global_scopes_(std::move(global_scopes)),
      app_commands_always_checked_(app_commands_always_checked),
      guarded_(std::make_unique<Guarded>()) {}

ScopeCache& CapabilitySet::global_scope_cache([[maybe_unused]] const Lock& held, std::string_view name) const {
  // The check runs only in debug builds, where it confirms the proof belongs to this set's own
  // mutex.
  assert(held.guards(*this));
  auto found = guarded_->global_scope_caches.find(name);
  // A name's cache is created empty on first use, so callers always get one to fill.
  if (found == guarded_->global_scope_caches.end()) {
    found = guarded_->global_scope_caches.emplace(std::string(name), ScopeCache{}).first;
  }
  return found->second;
}

ScopeCache& CapabilitySet::command_scope_cache([[maybe_unused]] const Lock& held, std::uint64_t scope_id) const {
  assert(held.guards(*this));
  // `operator[]` inserts an empty cache for a scope id not seen before.
  return guarded_->command_scope_caches[scope_id];
}

}  // namespace nuvro
