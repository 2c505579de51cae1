#pragma once

#include <gtk/gtk.h>

#include "bridge/window_handle.hpp"

namespace nuvro {

// A GTK window as the bridge sees it. Forgets its window when that is destroyed; the
// queries then fail instead of touching a freed widget.
class GtkWindowHandle final : public WindowHandle {
 public:
  GtkWindowHandle(std::string label, GtkWindow* window);

  WindowState state() const override;
  Result<void> toggle_maximize() override;
  Result<void> start_dragging() override;

  void forget_window() { window_ = nullptr; }

 private:
  GtkWindow* window_;
};

}  // namespace nuvro
