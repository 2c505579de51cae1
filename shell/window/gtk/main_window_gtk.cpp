#include "window/gtk/main_window_gtk.hpp"

#include <cmath>

namespace nuvro {
namespace {

GdkPixbuf* pixbuf_from_icon(const IconImage& icon) {
  GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(
      bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
      static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
  g_bytes_unref(bytes);
  return pixbuf;
}

}  // namespace

Result<GtkWindow*> create_main_window(const WindowSettings& settings,
                                      const std::optional<IconImage>& icon) {
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (widget == nullptr) return fail("failed to create window");
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_window_set_title(window, settings.title.c_str());
  // GTK sizes are logical pixels already; the display's scale is applied for us.
  gtk_window_set_default_size(window, static_cast<int>(std::lround(settings.width)),
                              static_cast<int>(std::lround(settings.height)));
  gtk_window_set_resizable(window, settings.resizable);
  gtk_window_set_decorated(window, settings.decorations);
  if (settings.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  if (icon) {
    GdkPixbuf* pixbuf = pixbuf_from_icon(*icon);
    gtk_window_set_icon(window, pixbuf);
    g_object_unref(pixbuf);
  }
  if (settings.visible) gtk_widget_show_all(widget);
  return window;
}

}  // namespace nuvro
