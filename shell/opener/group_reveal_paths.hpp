#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "common/result.hpp"
#include "opener/reveal_group.hpp"

namespace nuvro {

// Prepared (absolute, normal) paths grouped by their parent folder, groups in the
// order their first item came. The root has no parent folder to show it in: fails
// with "Path doesn't have a parent: /".
Result<std::vector<RevealGroup>> group_reveal_paths(std::span<const std::filesystem::path> paths);

}  // namespace nuvro
