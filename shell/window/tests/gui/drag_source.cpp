// A window at the right edge of the screen from which one file can be dragged.
// Usage: drag_source FILE
#include <gtk/gtk.h>

namespace {

// Answers the drop target's request with a one-entry, null-terminated URI list holding the URI
// passed at connect time.
void on_drag_data_get(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint,
                      gpointer uri) {
  gchar* uris[] = {static_cast<gchar*>(uri), nullptr};
  gtk_selection_data_set_uris(data, uris);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  // Checked after gtk_init, which removes the GTK options it recognises from argv, so only the
  // file argument counts.
  if (argc != 2) return 2;
  gchar* uri = g_filename_to_uri(argv[1], nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Drag source");
  gtk_window_set_default_size(GTK_WINDOW(window), 200, 200);
  gtk_window_move(GTK_WINDOW(window), 1060, 100);
  GtkWidget* area = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), area);
  static const GtkTargetEntry targets[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
  // A button 1 drag offers only text/uri-list, as a copy.
  gtk_drag_source_set(area, GDK_BUTTON1_MASK, targets, 1, GDK_ACTION_COPY);
  // The converted URI is handed to every drag-data-get call as user data, so it must stay
  // allocated while the window lives.
  g_signal_connect(area, "drag-data-get", G_CALLBACK(on_drag_data_get), uri);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
