#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "capability/allowed_command.hpp"
#include "capability/plugin_permissions.hpp"
#include "capability/scope.hpp"
#include "capability/scope_cache.hpp"

namespace nuvro {

// Which plug-in commands a page may call, and the scopes plug-ins obey. The
// tables are fixed when the set is built; only the scope caches fill during the
// run, under the capability lock. Built on one thread and then moved to the
// window layer; once shared, it must not be moved again, and a moved-from set
// is not used.
class CapabilitySet {
 public:
  // Proof that the capability lock is held. While holding it, code may take a
  // window's own lock, never the other way round, and never the scheme
  // registry's lock.
  class Lock {
   public:
    bool guards(const CapabilitySet& set) const { return held_.mutex() == &set.guarded_->mutex; }

   private:
    friend class CapabilitySet;
    explicit Lock(std::mutex& mutex) : held_(mutex) {}
    std::unique_lock<std::mutex> held_;
  };

  CapabilitySet(PermissionTable manifests, CommandTable allowed, CommandTable denied, CommandScopeTable command_scopes,
                GlobalScopeTable global_scopes, bool app_commands_always_checked);

  // Kept for the run; the access decision does not read them.
  const PermissionTable& manifests() const { return manifests_; }

  const CommandTable& allowed_commands() const { return allowed_; }
  const CommandTable& denied_commands() const { return denied_; }
  const CommandScopeTable& command_scopes() const { return command_scopes_; }
  const GlobalScopeTable& global_scopes() const { return global_scopes_; }
  // When set, the program's own commands need an allowed entry from local pages too.
  bool app_commands_always_checked() const { return app_commands_always_checked_; }

  [[nodiscard]] Lock lock() const { return Lock(guarded_->mutex); }

  // Converted scopes: one cache per global scope name and one per scope id.
  ScopeCache& global_scope_cache(const Lock& held, std::string_view name) const;
  ScopeCache& command_scope_cache(const Lock& held, std::uint64_t scope_id) const;

 private:
  struct Guarded {
    std::mutex mutex;
    std::map<std::string, ScopeCache, std::less<>> global_scope_caches;
    std::map<std::uint64_t, ScopeCache> command_scope_caches;
  };

  PermissionTable manifests_;
  CommandTable allowed_;
  CommandTable denied_;
  CommandScopeTable command_scopes_;
  GlobalScopeTable global_scopes_;
  bool app_commands_always_checked_;
  std::unique_ptr<Guarded> guarded_;
};

}  // namespace nuvro
