/*
 * Converts window settings given in logical pixels into native window options. Lengths are rounded
 * to whole pixels within the signed 32-bit range, and a position is set only when both coordinates
 * are given.
 */
#include "window/window_options.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace nuvro {

int window_length(double logical) {
  // NaN would make the comparisons below false and the cast undefined, so it is caught first and
  // gives 0.
  if (std::isnan(logical)) return 0;
  const double rounded = std::round(logical);
  // For example, 0.4 rounds to 0 and -3 stays below zero, so both give 0, while 799.5 rounds to
  // 800.
  if (rounded <= 0) return 0;
  // Values at or beyond 2147483647, infinity included, are clamped to that maximum before the cast
  // could overflow.
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<int>(rounded);
}

WindowOptions window_options_from(const WindowSettings& settings) {
  WindowOptions options;
  options.title = settings.title;
  options.client_width = window_length(settings.width);
  options.client_height = window_length(settings.height);
  // A position needs both coordinates; one alone leaves the choice to the system.
  if (settings.x && settings.y) {
    // lround rounds halves away from zero, so -7.5 becomes -8.
    options.x = static_cast<int>(std::lround(*settings.x));
    options.y = static_cast<int>(std::lround(*settings.y));
  }
  options.center = settings.center;
  options.resizable = settings.resizable;
  options.decorated = settings.decorations;
  options.visible = settings.visible;
  options.focus = settings.focus;
  return options;
}

}  // namespace nuvro
