#pragma once

#include <filesystem>
#include <span>

#include "bridge/bridge_answer.hpp"
#include "opener/opener_system.hpp"
#include "opener/working_directory.hpp"

namespace nuvro {

// The blocking part of `reveal_item_in_dir`, for paths already read: prepares
// every path (the first failure ends it before anything is shown), groups them by
// folder and shows each folder with its items selected. Answers JSON null or the
// failure; an empty list shows nothing.
BridgeAnswer run_reveal_item_in_dir(std::span<const std::filesystem::path> paths, OpenerSystem& system,
                                    const WorkingDirectory& working_directory);

}  // namespace nuvro
