#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/result.hpp"
#include "context/icon_image.hpp"

namespace nuvro {

// The program's icon at the system's large-icon size, or none when it cannot be had.
std::optional<IconImage> load_default_window_icon();

// The system's size for large icons (the window icon); 32 when it says nothing useful.
std::uint32_t system_large_icon_size();

// One encoded frame of the program's icon, decoded and scaled to size x size.
Result<IconImage> load_icon_frame(std::string_view encoded, std::uint32_t size);

// The frame that best serves the requested size: the exact one, else the smallest
// larger one, else the largest.
std::string_view choose_icon_frame(std::uint32_t size);

}  // namespace nuvro
