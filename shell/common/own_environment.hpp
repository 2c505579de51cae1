#pragma once

#include <string>
#include <vector>

namespace nuvro {

// Environment variables that this process set for itself alone: the programs it
// starts (a link's handler, say) get the user's environment without them.
void keep_from_started_programs(std::string name);
std::vector<std::string> kept_from_started_programs();

}  // namespace nuvro
