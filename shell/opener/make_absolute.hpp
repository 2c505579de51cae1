#pragma once

#include <filesystem>

#include "common/result.hpp"
#include "opener/working_directory.hpp"

namespace nuvro {

// The path taken against the working directory when relative, with `.`, `..`,
// repeated and trailing separators resolved by the text alone (symbolic links
// are not followed). Fails only when the working directory cannot be had.
Result<std::filesystem::path> make_absolute(const std::filesystem::path& path,
                                            const WorkingDirectory& working_directory);

}  // namespace nuvro
