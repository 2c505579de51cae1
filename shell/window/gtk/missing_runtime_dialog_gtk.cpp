#include "window/gtk/missing_runtime_dialog_gtk.hpp"

#include <gtk/gtk.h>

#include <string>

#include "window/runtime_check.hpp"

namespace nuvro {
namespace {

// The link opens with the system's handler for its address; the dialog stays open.
gboolean on_activate_link(GtkLabel* label, gchar* uri, gpointer) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(label));
  // A handler that cannot be started changes nothing for the user.
  gtk_show_uri_on_window(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, uri,
                         GDK_CURRENT_TIME, nullptr);
  return TRUE;
}

}  // namespace

void show_missing_runtime_dialog() {
  GtkWidget* dialog = gtk_dialog_new();
  GtkWindow* window = GTK_WINDOW(dialog);
  gtk_window_set_title(window, std::string(missing_runtime_title).c_str());
  gtk_window_set_modal(window, TRUE);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_icon_name(window, "dialog-error");

  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_container_set_border_width(GTK_CONTAINER(row), 12);
  GtkWidget* icon = gtk_image_new_from_icon_name("dialog-error", GTK_ICON_SIZE_DIALOG);
  gtk_widget_set_valign(icon, GTK_ALIGN_START);
  GtkWidget* text = gtk_label_new(nullptr);
  gtk_label_set_markup(GTK_LABEL(text), missing_runtime_markup().c_str());
  gtk_label_set_xalign(GTK_LABEL(text), 0);
  gtk_label_set_line_wrap(GTK_LABEL(text), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(text), 60);
  g_signal_connect(text, "activate-link", G_CALLBACK(on_activate_link), nullptr);
  gtk_box_pack_start(GTK_BOX(row), icon, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), text, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), row, TRUE, TRUE, 0);

  GtkWidget* ok = gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  gtk_widget_show_all(dialog);
  // Enter means OK, not the link.
  gtk_widget_grab_focus(ok);
  // OK, Esc and the close button all end the dialog; which one does not matter.
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace nuvro
