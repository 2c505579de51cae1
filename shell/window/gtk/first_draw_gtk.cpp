/*
 * Keeps the view from drawing until its first load finishes, then removes both handlers and asks
 * for a redraw.
 */
#include "window/gtk/first_draw_gtk.hpp"

namespace nuvro {
namespace {

// Returning TRUE stops the draw signal, so the engine never paints.
gboolean skip_draw(GtkWidget*, cairo_t*, gpointer) { return TRUE; }

void on_load_changed(WebKitWebView* webview, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  // Both handlers are disconnected by function, so this runs for the first finished load only.
  g_signal_handlers_disconnect_by_func(webview, reinterpret_cast<gpointer>(skip_draw), nullptr);
  g_signal_handlers_disconnect_by_func(webview, reinterpret_cast<gpointer>(on_load_changed), nullptr);
  gtk_widget_queue_draw(GTK_WIDGET(webview));
}

}  // namespace

void draw_after_first_load(WebKitWebView* webview) {
  g_signal_connect(webview, "draw", G_CALLBACK(skip_draw), nullptr);
  g_signal_connect(webview, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

}  // namespace nuvro
