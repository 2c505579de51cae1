#pragma once

#include <optional>
#include <string>

#include "context/window_settings.hpp"

namespace nuvro {

// A native window as the backend makes it. Sizes and positions are logical pixels: the
// toolkit applies the monitor's scale itself.
struct WindowOptions {
  std::string title;
  int client_width = 0;
  int client_height = 0;
  // None: the system's default position.
  std::optional<int> x;
  std::optional<int> y;
  bool center = false;
  bool resizable = true;
  bool decorated = true;
  bool visible = true;
  bool focus = true;

  bool operator==(const WindowOptions&) const = default;
};

WindowOptions window_options_from(const WindowSettings& settings);

// A logical length as whole pixels: rounded half away from zero, then kept within what a
// window size can hold (0 to the largest signed 32-bit number).
int window_length(double logical);

}  // namespace nuvro
