#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "common/result.hpp"
#include "context/icon_image.hpp"
#include "window/window_options.hpp"

namespace nuvro {

// Creates a top-level window from its options; `before_show` runs on it before it is shown.
Result<GtkWindow*> create_main_window(const WindowOptions& options,
                                      const std::optional<IconImage>& icon,
                                      void (*before_show)(GtkWindow*, void*), void* data);

}  // namespace nuvro
