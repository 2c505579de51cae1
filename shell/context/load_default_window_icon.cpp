#include "context/load_default_window_icon.hpp"

#include <array>
#include <utility>

#include "halvik_icon_frames.hpp"

namespace nuvro {

// Picks the smallest embedded frame at least as large as the asked size, or the largest one if
// none is: 32 gives the 32 frame, 40 the 48 frame, and 300 the 256 frame.
std::string_view choose_icon_frame(std::uint32_t size) {
  const std::array<std::pair<std::uint32_t, std::string_view>, 6> frames{{
      {16, icon_frame_16},
      {24, icon_frame_24},
      {32, icon_frame_32},
      {48, icon_frame_48},
      {64, icon_frame_64},
      {256, icon_frame_256},
  }};
  for (const auto& [frame_size, bytes] : frames)
    if (frame_size >= size) return bytes;
  return frames.back().second;
}

std::optional<IconImage> load_default_window_icon() {
  // The frame is decoded at the system's icon size and scaled to it if its own size differs; any
  // decoding failure gives nullopt.
  const std::uint32_t size = system_large_icon_size();
  auto image = load_icon_frame(choose_icon_frame(size), size);
  // Without an icon the window simply gets the system's default one.
  if (!image) return std::nullopt;
  return std::move(*image);
}

}  // namespace nuvro
