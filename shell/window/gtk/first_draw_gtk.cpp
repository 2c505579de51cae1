#include "window/gtk/first_draw_gtk.hpp"

namespace nuvro {
namespace {

struct FirstDraw {
  gulong draw_handler = 0;
  gulong load_handler = 0;
};

gboolean skip_draw(GtkWidget*, cairo_t*, gpointer) { return TRUE; }

void on_load_changed(WebKitWebView* webview, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  auto* first = static_cast<FirstDraw*>(data);
  g_signal_handler_disconnect(webview, first->draw_handler);
  g_signal_handler_disconnect(webview, first->load_handler);
  delete first;
  gtk_widget_queue_draw(GTK_WIDGET(webview));
}

}  // namespace

void draw_after_first_load(WebKitWebView* webview) {
  auto* first = new FirstDraw{};
  first->draw_handler = g_signal_connect(webview, "draw", G_CALLBACK(skip_draw), nullptr);
  first->load_handler = g_signal_connect(webview, "load-changed", G_CALLBACK(on_load_changed), first);
}

}  // namespace nuvro
