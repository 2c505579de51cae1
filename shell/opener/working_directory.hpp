#pragma once

#include <filesystem>
#include <functional>

#include "common/result.hpp"

namespace nuvro {

// The folder that relative paths are taken against; asked only when one comes.
using WorkingDirectory = std::function<Result<std::filesystem::path>()>;

// The process's current directory.
Result<std::filesystem::path> current_working_directory();

}  // namespace nuvro
