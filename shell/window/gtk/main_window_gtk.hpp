#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "common/result.hpp"
#include "context/icon_image.hpp"
#include "context/window_settings.hpp"

namespace nuvro {

// Creates and shows a top-level window from its settings.
Result<GtkWindow*> create_main_window(const WindowSettings& settings,
                                      const std::optional<IconImage>& icon);

}  // namespace nuvro
