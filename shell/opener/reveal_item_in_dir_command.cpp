/*
 * Makes each requested path absolute against the working directory, groups the results by folder
 * and has the system show each group, answering JSON null on success. Preparation and grouping
 * both finish before anything is shown, so a bad path anywhere in the list leaves the system
 * untouched.
 */
#include "opener/reveal_item_in_dir_command.hpp"

#include <vector>

#include "opener/group_reveal_paths.hpp"
#include "opener/prepare_reveal_path.hpp"

namespace nuvro {

BridgeAnswer run_reveal_item_in_dir(std::span<const std::filesystem::path> paths, OpenerSystem& system,
                                    const WorkingDirectory& working_directory) {
  std::vector<std::filesystem::path> prepared;
  prepared.reserve(paths.size());
  for (const std::filesystem::path& path : paths) {
    Result<std::filesystem::path> absolute = prepare_reveal_path(path.native(), working_directory);
    if (!absolute) return BridgeAnswer::error(absolute.error().message);
    prepared.push_back(std::move(*absolute));
  }

  Result<std::vector<RevealGroup>> groups = group_reveal_paths(prepared);
  if (!groups) return BridgeAnswer::error(groups.error().message);
  for (const RevealGroup& group : *groups) {
    // Folders shown before a failure stay shown.
    if (Result<void> shown = system.show_items(group); !shown) return BridgeAnswer::error(shown.error().message);
  }
  // Also reached for an empty list, which yields no groups and shows nothing.
  return BridgeAnswer::json("null");
}

}  // namespace nuvro
