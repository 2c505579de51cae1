#pragma once

#include <cstdint>
#include <vector>

namespace nuvro {

// RGBA pixels, four bytes a pixel, rows top down: rgba.size() == 4 * width * height.
struct IconImage {
  std::vector<std::uint8_t> rgba;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

}  // namespace nuvro
