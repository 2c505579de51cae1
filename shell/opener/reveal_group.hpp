#pragma once

#include <filesystem>
#include <vector>

namespace nuvro {

// Items to show selected in one folder, in the order they were asked for.
struct RevealGroup {
  std::filesystem::path folder;
  std::vector<std::filesystem::path> items;

  friend bool operator==(const RevealGroup&, const RevealGroup&) = default;
};

}  // namespace nuvro
