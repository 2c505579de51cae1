/*
 * Turns GTK drag-and-drop on the window into file drag window events. The first drag-motion asks
 * once for the uri-list data. drag-data-received turns that data into local paths and reports an
 * enter or, during a drop, the drop itself. A leave is held back until idle so that the leave GTK
 * sends just before a drop is not reported. All drag state sits in the hosted window's FileDrag
 * and is reset to its defaults when a drag ends. Points arrive in GTK's logical pixels and are
 * multiplied by the window's scale before they are reported.
 */
#include "window/gtk/hosted_window_gtk.hpp"
#include "window/window_event_payloads.hpp"
#include "window/window_event_queue.hpp"

namespace nuvro {
namespace {

constexpr guint uri_list_info = 1;

GdkAtom uri_list_atom() { return gdk_atom_intern_static_string("text/uri-list"); }

// Returns an empty list when the data holds no URIs; the URI array and each converted file name
// are freed here.
std::vector<std::string> paths_from(GtkSelectionData* data) {
  std::vector<std::string> paths;
  gchar** uris = gtk_selection_data_get_uris(data);
  if (uris == nullptr) return paths;
  for (gchar** uri = uris; *uri != nullptr; ++uri) {
    // Only local files have a path; anything else is not a file drop.
    if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
      paths.emplace_back(path);
      g_free(path);
    }
  }
  g_strfreev(uris);
  return paths;
}

void emit(const HostedWindow* hosted, std::string_view name, std::string payload) {
  emit_window_event(hosted->label, name, std::move(payload));
}

// Example: a logical 100 at scale 2 is reported as 200.
int physical(const HostedWindow* hosted, int logical) { return logical * hosted->scale; }

// A motion or a drop at the point: the leave that GTK may have sent before it was
// not the drag's end.
FileDrag& drag_at(HostedWindow* hosted, gint x, gint y) {
  FileDrag& drag = hosted->drag;
  drag.leave_pending = false;
  drag.x = x;
  drag.y = y;
  return drag;
}

void report_leave(HostedWindow* hosted) {
  // A leave is reported only for a drag that was taken, meaning one that had paths; either way the
  // drag state is reset.
  if (!hosted->drag.paths.empty()) emit(hosted, window_event::drag_leave, std::string(no_payload));
  hosted->drag = {};
}

gboolean on_drag_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                        gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  FileDrag& drag = drag_at(hosted, x, y);
  // On a drag's first motion, a drag with no uri-list target is refused; otherwise the data is
  // requested once and the status waits for it.
  if (!drag.inside) {
    drag.inside = true;
    if (gtk_drag_dest_find_target(widget, context, nullptr) == GDK_NONE) {
      gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
      return TRUE;
    }
    // The paths decide whether the drag is taken; they arrive in drag-data-received.
    drag.data_requested = true;
    gtk_drag_get_data(widget, context, uri_list_atom(), time);
    return TRUE;
  }
  if (drag.data_requested) return TRUE;  // answered once the data is there
  if (drag.paths.empty()) {
    gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
    return TRUE;
  }
  // Each further motion over a taken drag accepts a copy and reports the point.
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  emit(hosted, window_event::drag_over,
       drag_over_payload(physical(hosted, x), physical(hosted, y)));
  return TRUE;
}

void on_drag_data_received(GtkWidget*, GdkDragContext* context, gint, gint,
                           GtkSelectionData* selection, guint, guint time, gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  FileDrag& drag = hosted->drag;
  std::vector<std::string> paths = paths_from(selection);
  const int x = physical(hosted, drag.x);
  const int y = physical(hosted, drag.y);
  // During a drop the data answers the drop itself: it is reported, finished as a success only
  // when at least one path was found, and the drag ends.
  if (drag.dropping) {
    if (!paths.empty()) emit(hosted, window_event::drag_drop, drag_payload(paths, x, y));
    gtk_drag_finish(context, !paths.empty(), FALSE, time);
    hosted->drag = {};
    return;
  }
  // Otherwise the data answers the first motion's request, and its paths decide whether this
  // motion and later ones accept the drag.
  drag.data_requested = false;
  drag.paths = std::move(paths);
  if (drag.paths.empty()) {
    gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
    return;
  }
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  emit(hosted, window_event::drag_enter, drag_payload(drag.paths, x, y));
}

gboolean report_pending_leave(gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  // The source ends once this returns, so it is cleared first; that lets a later leave schedule a
  // new one.
  hosted->leave_source = 0;
  if (hosted->drag.leave_pending) report_leave(hosted);
  return G_SOURCE_REMOVE;
}

void on_drag_leave(GtkWidget*, GdkDragContext*, guint, gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  // GTK sends a leave right before a drop; only a leave that no drop follows is reported.
  hosted->drag.leave_pending = true;
  // Only one idle is scheduled at a time; further leaves just set the flag again.
  if (hosted->leave_source == 0)
    hosted->leave_source = g_idle_add(report_pending_leave, hosted);
}

gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                      gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  FileDrag& drag = drag_at(hosted, x, y);
  // With no uri-list target the drop is refused and the drag ends without a leave event.
  if (gtk_drag_dest_find_target(widget, context, nullptr) == GDK_NONE) {
    gtk_drag_finish(context, FALSE, FALSE, time);
    hosted->drag = {};
    return TRUE;
  }
  // The drop is reported from drag-data-received once the data arrives.
  drag.dropping = true;
  gtk_drag_get_data(widget, context, uri_list_atom(), time);
  return TRUE;
}

}  // namespace

void take_file_drops(HostedWindow* hosted) {
  GtkWidget* widget = GTK_WIDGET(hosted->window);
  static const GtkTargetEntry targets[] = {
      {const_cast<gchar*>("text/uri-list"), 0, uri_list_info},
  };
  // No GTK default behaviours are set, so motion, drop and status are left wholly to the handlers
  // below.
  gtk_drag_dest_set(widget, static_cast<GtkDestDefaults>(0), targets, 1, GDK_ACTION_COPY);
  g_signal_connect(widget, "drag-motion", G_CALLBACK(on_drag_motion), hosted);
  g_signal_connect(widget, "drag-data-received", G_CALLBACK(on_drag_data_received), hosted);
  g_signal_connect(widget, "drag-leave", G_CALLBACK(on_drag_leave), hosted);
  g_signal_connect(widget, "drag-drop", G_CALLBACK(on_drag_drop), hosted);
}

void keep_drops_from_webview(WebKitWebView* webview) { gtk_drag_dest_unset(GTK_WIDGET(webview)); }

}  // namespace nuvro
