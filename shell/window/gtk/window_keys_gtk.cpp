#include "window/gtk/window_keys_gtk.hpp"

#include <deque>

#include "window/gtk/key_press_gtk.hpp"
#include "window/window_keys.hpp"

namespace nuvro {
namespace {

// A key press as the toolkit delivered it; the engine hands back a copy of it.
struct KeyStamp {
  guint32 time;
  guint16 keycode;
  bool operator==(const KeyStamp&) const = default;
};

KeyStamp stamp_of(const GdkEventKey* event) { return {event->time, event->hardware_keycode}; }

struct WindowKeys {
  HostedWindow* hosted;
  FindBar* find_bar;
  // Key presses that went on to the web view, newest last; the page's answer to some
  // may still be on its way.
  std::deque<KeyStamp> sent_to_view;
};

constexpr std::size_t kept_stamps = 16;

// The engine hands a key press that the page did not take back to the toolkit, and lets
// the next press that reaches the view pass as that hand-back. When the focus has moved
// on meanwhile (Ctrl+F opens the find bar while the page still has the Ctrl press), the
// hand-back would land elsewhere and the view would swallow the next real press. Such a
// hand-back is given to the view instead.
bool pass_hand_back(WindowKeys* keys, GtkWindow* window, GdkEventKey* event) {
  WebKitWebView* view = keys->hosted->webview;
  GtkWidget* focus = gtk_window_get_focus(window);
  const KeyStamp stamp = stamp_of(event);
  for (auto it = keys->sent_to_view.begin(); it != keys->sent_to_view.end(); ++it) {
    if (*it != stamp) continue;
    keys->sent_to_view.erase(it);
    if (view == nullptr || focus == GTK_WIDGET(view)) return false;
    gtk_widget_event(GTK_WIDGET(view), reinterpret_cast<GdkEvent*>(event));
    return true;
  }
  if (view != nullptr && focus == GTK_WIDGET(view)) {
    keys->sent_to_view.push_back(stamp);
    if (keys->sent_to_view.size() > kept_stamps) keys->sent_to_view.pop_front();
  }
  return false;
}

// Runs before the window hands the key to the widget with the focus.
gboolean on_key_press(GtkWidget* widget, GdkEventKey* event, gpointer data) {
  auto* keys = static_cast<WindowKeys*>(data);
  switch (window_key_action(key_of(event), modifiers_of(event))) {
    case KeyAction::reload:
      if (keys->hosted->webview) webkit_web_view_reload(keys->hosted->webview);
      return TRUE;
    case KeyAction::open_find_bar:
      open_find_bar(keys->find_bar);
      return TRUE;
    default:
      return pass_hand_back(keys, GTK_WINDOW(widget), event);
  }
}

}  // namespace

void answer_window_keys(HostedWindow* hosted, FindBar* find_bar) {
  auto* keys = new WindowKeys{hosted, find_bar, {}};
  g_signal_connect_data(hosted->window, "key-press-event", G_CALLBACK(on_key_press), keys,
                        [](gpointer data, GClosure*) { delete static_cast<WindowKeys*>(data); },
                        GConnectFlags{});
}

}  // namespace nuvro
