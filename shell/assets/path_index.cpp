/*
 * Builds and queries a perfect hash over a fixed list of paths. hash_path is FNV-1a over the path
 * bytes, with both the seed and the result passed through mix. build_path_index first refuses a
 * list too long for 16-bit slots or one holding a duplicate. It then tries seeds 0 to 65535 at a
 * power-of-two slot count, doubling the count until one seed gives every path its own slot.
 * PathIndex::candidate repeats the same hash and mask with the stored seed, so a slot table only
 * works together with the seed it was found with.
 */
#include "assets/path_index.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <set>
#include <string>

namespace nuvro {

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
constexpr std::uint64_t kSeedsPerSize = 1U << 16;

// Final avalanche, so that the low bits used for the slot depend on every byte.
std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

bool places_all(std::span<const std::string_view> paths, std::uint64_t seed,
                std::vector<std::uint16_t>& slots) {
  std::ranges::fill(slots, std::uint16_t{0});
  // The slot count is a power of two, so masking keeps the low bits: 16 slots give mask 15, and
  // hash & 15 picks one of them.
  const std::uint64_t mask = slots.size() - 1;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::uint16_t& slot = slots[hash_path(paths[i], seed) & mask];
    // The first collision rejects the seed at once.
    if (slot != 0) {
      return false;
    }
    // Storing position + 1 keeps 0 free for empty slots; the size check in build_path_index keeps
    // i + 1 within 16 bits.
    slot = static_cast<std::uint16_t>(i + 1);
  }
  return true;
}

}  // namespace

std::uint64_t hash_path(std::string_view path, std::uint64_t seed) {
  // Mixing the seed into the offset basis makes each seed change the whole hash.
  std::uint64_t h = kFnvOffset ^ mix(seed);
  for (const char c : path) {
    h ^= static_cast<unsigned char>(c);
    h *= kFnvPrime;
  }
  return mix(h);
}

std::optional<std::size_t> PathIndex::candidate(std::string_view key) const {
  if (slots.empty()) {
    return std::nullopt;
  }
  const std::uint16_t slot = slots[hash_path(key, seed) & (slots.size() - 1)];
  if (slot == 0) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(slot - 1);
}

Result<PathIndexLayout> build_path_index(std::span<const std::string_view> paths) {
  // Position + 1 must stay below the 16-bit maximum, so a list of 65535 paths or more is refused.
  if (paths.size() >= std::numeric_limits<std::uint16_t>::max()) {
    return fail("too many paths for the index: " + std::to_string(paths.size()));
  }
  std::set<std::string_view> seen;
  for (const std::string_view path : paths) {
    if (!seen.insert(path).second) {
      return fail("path listed twice: " + std::string(path));
    }
  }
  PathIndexLayout layout;
  // An empty list yields seed 0 and no slots, which candidate treats as finding nothing.
  if (paths.empty()) {
    return layout;
  }
  // Twice as many slots as paths keeps the seed search short; a size that
  // finds no seed is doubled.
  std::size_t slot_count = std::bit_ceil(paths.size() * 2);
  // For 5 paths, bit_ceil(10) gives 16 slots; if no seed fits 16 slots, 32 are tried, again from
  // seed 0. The loop only ends by returning once a seed fits.
  while (true) {
    layout.slots.assign(slot_count, 0);
    for (std::uint64_t seed = 0; seed < kSeedsPerSize; ++seed) {
      if (places_all(paths, seed, layout.slots)) {
        layout.seed = seed;
        return layout;
      }
    }
    slot_count *= 2;
  }
}

}  // namespace nuvro
