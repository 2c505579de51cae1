// Runs the window layer with a runtime folder that lacks the engine's helpers, and reports
// what the missing-runtime dialog shows, line by line, on standard output:
//   main-window: shown          the empty main window is on screen under the dialog
//   title: / modal: / icon: / text: / link: / buttons:
//   link-activated              the dialog's link was followed; the dialog stays open
//   ok-button: X Y              the OK button's centre on screen
//   ready WINDOW_ID             the dialog waits for the user
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/embedded_asset_table.hpp"
#include "context/build_app_context.hpp"
#include "window/run.hpp"

namespace {

struct Found {
  GtkLabel* text = nullptr;
  GtkImage* image = nullptr;
  std::vector<GtkButton*> buttons;
};

void collect(GtkWidget* widget, gpointer data) {
  auto* found = static_cast<Found*>(data);
  if (GTK_IS_BUTTON(widget)) found->buttons.push_back(GTK_BUTTON(widget));
  if (GTK_IS_IMAGE(widget) && !found->image) found->image = GTK_IMAGE(widget);
  if (GTK_IS_LABEL(widget) &&
      std::string(gtk_label_get_text(GTK_LABEL(widget))).find("WebKitGTK") != std::string::npos)
    found->text = GTK_LABEL(widget);
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), collect, data);
}

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

std::string button_label(GtkButton* button) {
  std::string label = gtk_button_get_label(button) ? gtk_button_get_label(button) : "";
  std::erase(label, '_');
  return label;
}

gboolean inspect(gpointer) {
  GtkWindow* dialog = nullptr;
  GtkWindow* main_window = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    const char* title = gtk_window_get_title(window);
    if (!title || !gtk_widget_get_mapped(GTK_WIDGET(window))) continue;
    if (GTK_IS_DIALOG(window) && std::string(title) == "Error") dialog = window;
    if (std::string(title) == "Halvik") main_window = window;
  }
  g_list_free(toplevels);
  if (!dialog) return G_SOURCE_CONTINUE;

  Found found;
  collect(GTK_WIDGET(dialog), &found);
  std::printf("main-window: %s\n", main_window ? "shown" : "missing");
  std::printf("title: %s\n", gtk_window_get_title(dialog));
  std::printf("modal: %s\n", gtk_window_get_modal(dialog) ? "yes" : "no");
  const gchar* icon = nullptr;
  if (found.image) gtk_image_get_icon_name(found.image, &icon, nullptr);
  std::printf("icon: %s\n", icon ? icon : "none");
  std::printf("text: %s\n", found.text ? escaped(gtk_label_get_text(found.text)).c_str() : "none");
  std::string buttons;
  for (GtkButton* button : found.buttons) buttons += (buttons.empty() ? "" : ",") + button_label(button);
  std::printf("buttons: %s\n", buttons.c_str());

  if (found.text) {
    // What a click on the link does: GTK hands the link's address to this signal.
    const std::string markup = gtk_label_get_label(found.text);
    const auto start = markup.find("href=\"") + 6;
    const std::string uri = markup.substr(start, markup.find('"', start) - start);
    std::printf("link: %s\n", uri.c_str());
    gboolean handled = FALSE;
    g_signal_emit_by_name(found.text, "activate-link", uri.c_str(), &handled);
    std::printf("link-activated: %s\n", handled ? "handled" : "not handled");
  }
  for (GtkButton* button : found.buttons) {
    GtkAllocation box;
    gtk_widget_get_allocation(GTK_WIDGET(button), &box);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(GTK_WIDGET(button), GTK_WIDGET(dialog), box.width / 2,
                                     box.height / 2, &x, &y);
    int origin_x = 0;
    int origin_y = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(dialog)), &origin_x, &origin_y);
    std::printf("ok-button: %d %d\n", origin_x + x, origin_y + y);
  }
  std::printf("ready %lu\n",
              static_cast<unsigned long>(gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(dialog)))));
  std::fflush(stdout);
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s EMPTY_RUNTIME_FOLDER\n", argv[0]);
    return 2;
  }
  nuvro::AppContext context;
  halvik::build_app_context(context, nuvro::embedded_asset_table());
  nuvro::Builder builder;
  builder.set_bridge_script("/* bridge */");
  g_timeout_add(100, inspect, nullptr);
  const nuvro::Error error =
      nuvro::run(std::move(builder), std::move(context), {.runtime_folder = argv[1]});
  std::fprintf(stderr, "run returned: %s\n", error.message.c_str());
  return 1;
}
