/*
 * Turns one hosted window's GTK signals, and the global theme settings, into named window events
 * for its label. The events are resize, move, focus, blur, scale change, theme change, close
 * request and destruction. The last reported size, position, scale and theme are kept in the
 * HostedWindow, so only real changes are emitted. watch_window connects everything once per
 * window, and on_destroy disconnects it, frees the record and quits the main loop after the last
 * window.
 */
#include <cmath>

#include "window/gtk/hosted_window_gtk.hpp"
#include "window/window_event_payloads.hpp"
#include "window/window_event_queue.hpp"

namespace nuvro {
namespace {

void emit(const HostedWindow* hosted, std::string_view name, std::string payload) {
  emit_window_event(hosted->label, name, std::move(payload));
}

// Logical to device pixels: 800 at scale 2 gives 1600.
int physical(int logical, int scale) { return logical * scale; }

Theme current_theme() {
  gchar* theme_name = nullptr;
  gboolean prefer_dark = FALSE;
  g_object_get(gtk_settings_get_default(), "gtk-theme-name", &theme_name,
               "gtk-application-prefer-dark-theme", &prefer_dark, nullptr);
  const Theme theme = theme_from_toolkit(theme_name ? theme_name : "", prefer_dark);
  g_free(theme_name);
  return theme;
}

void report_geometry(HostedWindow* hosted) {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  // GTK reports logical sizes, and payloads carry physical pixels; the cached values stay logical.
  gtk_window_get_size(hosted->window, &width, &height);
  gtk_window_get_position(hosted->window, &x, &y);
  const int scale = hosted->scale;
  if (width != hosted->width || height != hosted->height) {
    hosted->width = width;
    hosted->height = height;
    emit(hosted, window_event::resize,
         size_payload(physical(width, scale), physical(height, scale)));
  }
  if (x != hosted->x || y != hosted->y) {
    hosted->x = x;
    hosted->y = y;
    emit(hosted, window_event::move, position_payload(physical(x, scale), physical(y, scale)));
  }
}

gboolean on_configure(GtkWidget*, GdkEvent*, gpointer data) {
  report_geometry(static_cast<HostedWindow*>(data));
  // FALSE lets GTK and other handlers still see the event.
  return FALSE;
}

gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
  emit(static_cast<HostedWindow*>(data), window_event::focus, std::string(no_payload));
  return FALSE;
}

gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer data) {
  emit(static_cast<HostedWindow*>(data), window_event::blur, std::string(no_payload));
  return FALSE;
}

// The logical size is unchanged, so only the scale is cached. An 800x600 window going to scale 2
// reports 1600x1200.
void on_scale_factor(GObject*, GParamSpec*, gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(hosted->window));
  if (scale == hosted->scale) return;
  hosted->scale = scale;
  int width = 0;
  int height = 0;
  gtk_window_get_size(hosted->window, &width, &height);
  emit(hosted, window_event::scale_change,
       scale_change_payload(scale, physical(width, scale), physical(height, scale)));
}

// Both theme settings lead here, and an event goes out only when the derived theme differs.
void on_theme_setting(GObject*, GParamSpec*, gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  const Theme theme = current_theme();
  if (theme == hosted->theme) return;
  hosted->theme = theme;
  emit(hosted, window_event::theme_changed, theme_payload(theme));
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  // The page may take the decision for itself by listening; the event goes out either way.
  const bool page_decides =
      window_event_queue().page_listens(window_event::close_requested, hosted->label);
  emit(hosted, window_event::close_requested, std::string(no_payload));
  // TRUE keeps GTK from destroying the window, leaving the page to close it; FALSE lets the close
  // proceed.
  return page_decides ? TRUE : FALSE;
}

void on_destroy(GtkWidget*, gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  // Nothing may reach the freed record while the window and its web view are taken apart.
  g_signal_handlers_disconnect_by_data(hosted->window, hosted);
  if (hosted->webview) g_signal_handlers_disconnect_by_data(hosted->webview, hosted);
  GtkSettings* settings = gtk_settings_get_default();
  // The settings object outlives the window, so its handlers are removed by their ids.
  g_signal_handler_disconnect(settings, hosted->theme_name_handler);
  g_signal_handler_disconnect(settings, hosted->prefer_dark_handler);
  if (hosted->leave_source != 0) g_source_remove(hosted->leave_source);
  emit(hosted, window_event::destroyed, std::string(no_payload));
  // Read before the record is freed.
  WindowLayer* layer = hosted->layer;
  if (layer->automation_view == hosted->webview) layer->automation_view = nullptr;
  if (hosted->handle) hosted->handle->forget_window();
  layer->hosted_windows.erase(hosted->label);
  // The label is erased from the map first, so lookups no longer find the record.
  delete hosted;
  // The run ends with the last window.
  if (--layer->open_windows == 0) gtk_main_quit();
}

}  // namespace

// The scale and theme are recorded first, so later signals compare against real values.
void watch_window(HostedWindow* hosted) {
  GtkWidget* widget = GTK_WIDGET(hosted->window);
  hosted->scale = gtk_widget_get_scale_factor(widget);
  hosted->theme = current_theme();
  g_signal_connect(widget, "configure-event", G_CALLBACK(on_configure), hosted);
  g_signal_connect(widget, "focus-in-event", G_CALLBACK(on_focus_in), hosted);
  g_signal_connect(widget, "focus-out-event", G_CALLBACK(on_focus_out), hosted);
  g_signal_connect(widget, "notify::scale-factor", G_CALLBACK(on_scale_factor), hosted);
  g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete), hosted);
  g_signal_connect(widget, "destroy", G_CALLBACK(on_destroy), hosted);
  GtkSettings* settings = gtk_settings_get_default();
  hosted->theme_name_handler =
      g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(on_theme_setting), hosted);
  hosted->prefer_dark_handler =
      g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme",
                       G_CALLBACK(on_theme_setting), hosted);
}

}  // namespace nuvro
