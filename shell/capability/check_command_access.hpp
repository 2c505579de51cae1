#pragma once

#include <string_view>
#include <vector>

#include "capability/allowed_command.hpp"
#include "capability/capability_set.hpp"
#include "capability/channel_fetch_command.hpp"
#include "capability/command_caller.hpp"
#include "common/result.hpp"

namespace nuvro {

// The gate for a call whose invoke key is right. Proceeds with the matched
// allowed entries (empty when the call needs none: the program's own commands
// from a local page, the channel fetch), or refuses with the text to answer:
// "Command <command> not allowed by ACL". Plug-in commands always need a grant;
// the program's own commands only from remote pages, or when the capability set
// says so. Takes the capability lock, and the window's lock inside it.
Result<std::vector<AllowedCommand>> check_command_access(const CapabilitySet& capabilities, std::string_view command,
                                                         const CommandCaller& caller);

}  // namespace nuvro
