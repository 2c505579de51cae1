#pragma once

#include <filesystem>
#include <string_view>

#include "common/result.hpp"
#include "opener/working_directory.hpp"

namespace nuvro {

// One path to reveal, made absolute (see `make_absolute`); it must exist.
// Fails with "cannot make an empty path absolute" or "path doesn't exist".
Result<std::filesystem::path> prepare_reveal_path(std::string_view text, const WorkingDirectory& working_directory);

}  // namespace nuvro
