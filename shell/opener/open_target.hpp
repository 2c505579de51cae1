#pragma once

#include <optional>
#include <string>

#include "common/result.hpp"
#include "opener/opener_system.hpp"

namespace nuvro {

// Opens a target with the system: with the program when one is named; else an
// existing folder in the file manager, and anything else (a URL above all) with
// the default handler for its scheme. A relative folder is taken against the
// process's working directory.
Result<void> open_target(OpenerSystem& system, const std::string& target, const std::optional<std::string>& program);

}  // namespace nuvro
