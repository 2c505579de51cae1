#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nuvro {

// One embedded file: its absolute request path and its bytes as one complete
// Brotli stream.
struct AssetEntry {
  std::string_view path;
  std::span<const std::uint8_t> data;
};

}  // namespace nuvro
