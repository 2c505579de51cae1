#include "window/gtk/window_keys_gtk.hpp"

#include "window/gtk/key_press_gtk.hpp"
#include "window/window_keys.hpp"

namespace nuvro {
namespace {

struct WindowKeys {
  HostedWindow* hosted;
  FindBar* find_bar;
};

// Runs before the window hands the key to the widget with the focus.
gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
  const auto* keys = static_cast<WindowKeys*>(data);
  switch (window_key_action(key_of(event), modifiers_of(event))) {
    case KeyAction::reload:
      if (keys->hosted->webview) webkit_web_view_reload(keys->hosted->webview);
      return TRUE;
    case KeyAction::open_find_bar:
      open_find_bar(keys->find_bar);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void answer_window_keys(HostedWindow* hosted, FindBar* find_bar) {
  auto* keys = new WindowKeys{hosted, find_bar};
  g_signal_connect_data(hosted->window, "key-press-event", G_CALLBACK(on_key_press), keys,
                        [](gpointer data, GClosure*) { delete static_cast<WindowKeys*>(data); },
                        GConnectFlags{});
}

}  // namespace nuvro
