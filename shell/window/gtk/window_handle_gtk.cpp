/*
 * Reports a GTK window's geometry and state flags in physical pixels, and maximizes, restores or
 * starts a pointer-driven move for it. Every method checks `window_` first, which `forget_window`
 * clears. After that, `state()` returns a default `WindowState` and the two actions return a
 * "window not found" error. Sizes and positions are scaled by the widget's scale factor.
 */
#include "window/gtk/window_handle_gtk.hpp"

#include <cmath>

namespace nuvro {
namespace {

// Non-positive logical sizes map to 0, so they never wrap through the unsigned cast. For example,
// 800 at scale 2 gives 1600 and -1 gives 0.
std::uint32_t physical(int logical, int scale) {
  return logical <= 0 ? 0 : static_cast<std::uint32_t>(logical) * static_cast<std::uint32_t>(scale);
}

}  // namespace

GtkWindowHandle::GtkWindowHandle(std::string label, GtkWindow* window)
    : WindowHandle(std::move(label)), window_(window) {}

WindowState GtkWindowHandle::state() const {
  WindowState state;
  if (window_ == nullptr) return state;
  GtkWidget* widget = GTK_WIDGET(window_);
  GdkWindow* surface = gtk_widget_get_window(widget);
  const int scale = gtk_widget_get_scale_factor(widget);
  const char* title = gtk_window_get_title(window_);
  state.title = title ? title : "";
  state.scale_factor = scale;

  int width = 0, height = 0, x = 0, y = 0;
  gtk_window_get_size(window_, &width, &height);
  gtk_window_get_position(window_, &x, &y);
  state.inner_size = {physical(width, scale), physical(height, scale)};
  // Positions stay signed and are scaled without clamping, because a window may sit left of or
  // above the origin: x = -10 at scale 2 gives -20.
  state.inner_position = {x * scale, y * scale};
  state.outer_size = state.inner_size;
  state.outer_position = state.inner_position;
  // Without a realized GdkWindow, the outer values keep the inner ones and the three flags keep
  // their initial values.
  if (surface != nullptr) {
    GdkRectangle frame;
    gdk_window_get_frame_extents(surface, &frame);
    state.outer_size = {physical(frame.width, scale), physical(frame.height, scale)};
    state.outer_position = {frame.x * scale, frame.y * scale};
    const GdkWindowState flags = gdk_window_get_state(surface);
    state.minimized = (flags & GDK_WINDOW_STATE_ICONIFIED) != 0;
    state.fullscreen = (flags & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    state.always_on_top = (flags & GDK_WINDOW_STATE_ABOVE) != 0;
  }
  state.maximized = gtk_window_is_maximized(window_);
  state.focused = gtk_window_is_active(window_);
  state.decorated = gtk_window_get_decorated(window_);
  state.resizable = gtk_window_get_resizable(window_);
  state.closable = gtk_window_get_deletable(window_);
  // There is no separate maximize flag to read, so maximizable simply follows resizable.
  state.maximizable = state.resizable;
  state.visible = gtk_widget_get_visible(widget);
  state.enabled = gtk_widget_get_sensitive(widget);
  return state;
}

Result<void> GtkWindowHandle::toggle_maximize() {
  if (window_ == nullptr) return fail("window not found");
  if (gtk_window_is_maximized(window_))
    gtk_window_unmaximize(window_);
  else
    gtk_window_maximize(window_);
  return {};
}

Result<void> GtkWindowHandle::start_dragging() {
  if (window_ == nullptr) return fail("window not found");
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  int x = 0, y = 0;
  // The pointer's screen position is read here because the move drag is started as if the primary
  // button had been pressed at that point.
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(window_, GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
  return {};
}

}  // namespace nuvro
