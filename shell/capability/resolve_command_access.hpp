#pragma once

#include <string_view>
#include <vector>

#include "capability/allowed_command.hpp"
#include "capability/capability_set.hpp"
#include "capability/command_caller.hpp"

namespace nuvro {

// The allowed entries that admit this caller to the command text (compared byte
// for byte with the table keys), copied in table order; empty when none does or
// a denied entry matches the caller's page.
std::vector<AllowedCommand> resolve_command_access(const CapabilitySet& capabilities, const CapabilitySet::Lock& held,
                                                   std::string_view command, const CommandCaller& caller);

}  // namespace nuvro
