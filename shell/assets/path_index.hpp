#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/result.hpp"

namespace nuvro {

// A collision-free hash index over a fixed set of paths, laid out when the
// program is built: a key hashes to exactly one slot, and the slot names the
// only entry whose path the key can equal.
struct PathIndex {
  std::uint64_t seed = 0;
  // Entry position + 1 per slot; 0 marks an empty slot. The slot count is a
  // power of two (or zero for an empty index).
  std::span<const std::uint16_t> slots;

  // Position of the one entry the key can match; the caller still compares
  // the entry's path with the key.
  std::optional<std::size_t> candidate(std::string_view key) const;
};

std::uint64_t hash_path(std::string_view path, std::uint64_t seed);

struct PathIndexLayout {
  std::uint64_t seed = 0;
  std::vector<std::uint16_t> slots;
};

// Finds a seed under which the paths land in distinct slots. Fails on a
// repeated path or more paths than a slot can name.
Result<PathIndexLayout> build_path_index(std::span<const std::string_view> paths);

}  // namespace nuvro
