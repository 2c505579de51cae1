/*
 * Groups paths by parent folder through a linear search over the groups found so far, keeping
 * first-seen order. For example, /a/x, /b/z, /a/y give /a holding x and y, then /b holding z.
 */
#include "opener/group_reveal_paths.hpp"

#include <algorithm>

namespace nuvro {

Result<std::vector<RevealGroup>> group_reveal_paths(std::span<const std::filesystem::path> paths) {
  std::vector<RevealGroup> groups;
  for (const std::filesystem::path& path : paths) {
    if (!path.has_relative_path()) return fail("Path doesn't have a parent: " + path.string());
    std::filesystem::path folder = path.parent_path();
    auto group = std::ranges::find(groups, folder, &RevealGroup::folder);
    if (group == groups.end()) group = groups.insert(groups.end(), RevealGroup{std::move(folder), {}});
    group->items.push_back(path);
  }
  return groups;
}

}  // namespace nuvro
