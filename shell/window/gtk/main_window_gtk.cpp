/*
 * Builds the main top-level window from WindowOptions, setting its title, size, position,
 * decoration, focus and icon. It then calls before_show so the caller can fill the window before
 * it is shown.
 */
#include "window/gtk/main_window_gtk.hpp"

namespace nuvro {
namespace {

GdkPixbuf* pixbuf_from_icon(const IconImage& icon) {
  GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  // The RGBA buffer is wrapped as 8 bits per channel with alpha, in rows of width*4 bytes; for
  // example, a 32-pixel-wide icon has 128-byte rows.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(
      bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
      static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
  // The pixbuf holds its own reference to the bytes.
  g_bytes_unref(bytes);
  return pixbuf;
}

}  // namespace

Result<GtkWindow*> create_main_window(const WindowOptions& options,
                                      const std::optional<IconImage>& icon,
                                      void (*before_show)(GtkWindow*, void*), void* data) {
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (widget == nullptr) return fail("failed to create window");
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_window_set_title(window, options.title.c_str());
  // GTK sizes are logical pixels already; the display's scale is applied for us. The
  // default size is the client area: decorations come on top of it.
  gtk_window_set_default_size(window, options.client_width, options.client_height);
  gtk_window_set_resizable(window, options.resizable);
  gtk_window_set_decorated(window, options.decorated);
  // An explicit position needs both x and y; otherwise the window is centred, if centring was
  // asked for.
  if (options.x && options.y)
    gtk_window_move(window, *options.x, *options.y);
  else if (options.center)
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_focus_on_map(window, options.focus);
  if (icon) {
    GdkPixbuf* pixbuf = pixbuf_from_icon(*icon);
    gtk_window_set_icon(window, pixbuf);
    // The window keeps its own reference to the icon.
    g_object_unref(pixbuf);
  }
  if (before_show) before_show(window, data);
  // An invisible window is still returned and can be shown later.
  if (options.visible) gtk_widget_show(widget);
  return window;
}

}  // namespace nuvro
