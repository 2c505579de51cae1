/*
 * Decides whether a bridge call may proceed. It resolves the matching allowed entries under the
 * capability lock, then refuses a call that needs a grant but matched none.
 */
#include "capability/check_command_access.hpp"

#include <string>

#include "capability/resolve_command_access.hpp"

namespace nuvro {

Result<std::vector<AllowedCommand>> check_command_access(const CapabilitySet& capabilities, std::string_view command,
                                                         const CommandCaller& caller) {
  std::vector<AllowedCommand> matched;
  bool app_commands_always_checked = false;
  {
    const CapabilitySet::Lock held = capabilities.lock();
    matched = resolve_command_access(capabilities, held, command, caller);
    // The flag is read under the same lock, and the lock is released before the refusal text is
    // built.
    app_commands_always_checked = capabilities.app_commands_always_checked();
  }

  // Example: a command without the `plugin:` prefix from a local page passes with an empty list
  // unless the flag is set.
  const bool needs_grant = command.starts_with("plugin:") || !caller.origin.local || app_commands_always_checked;
  if (needs_grant && matched.empty() && command != channel_fetch_command) {
    return fail("Command " + std::string(command) + " not allowed by ACL");
  }
  return matched;
}

}  // namespace nuvro
