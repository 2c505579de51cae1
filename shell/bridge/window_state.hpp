#pragma once

#include <cstdint>
#include <string>

namespace nuvro {

struct PhysicalSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PhysicalSize&) const = default;
};

struct PhysicalPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const PhysicalPosition&) const = default;
};

// What the page may ask about a window, read in one go on the main thread. Sizes and
// positions are physical pixels: the logical ones times the scale factor.
struct WindowState {
  std::string title;
  PhysicalSize inner_size;
  PhysicalSize outer_size;
  PhysicalPosition inner_position;
  PhysicalPosition outer_position;
  double scale_factor = 1;
  bool always_on_top = false;
  bool closable = true;
  bool decorated = true;
  bool enabled = true;
  bool focused = false;
  bool fullscreen = false;
  bool maximizable = true;
  bool maximized = false;
  bool minimizable = true;
  bool minimized = false;
  bool resizable = true;
  bool visible = true;

  bool operator==(const WindowState&) const = default;
};

}  // namespace nuvro
