/*
 * Puts the web view in a vertical box with a search bar above it, built on first use, and wires
 * that bar to the view's find controller. The FindBar belongs to the box and is freed with it. It
 * watches the view through a weak pointer, so each handler checks that the view still exists.
 * Typing restarts the search, keys that the key rules map to an action step through the matches,
 * and closing the bar ends the search and returns the focus to the page.
 */
#include "window/gtk/find_bar_gtk.hpp"

#include <cstring>

#include "window/gtk/key_press_gtk.hpp"
#include "window/window_keys.hpp"

namespace nuvro {

struct FindBar {
  GtkBox* box = nullptr;
  // Made at the first Ctrl+F: a text entry's font set-up would otherwise delay the
  // page's first load at every start.
  GtkSearchBar* bar = nullptr;
  GtkEntry* entry = nullptr;
  // Cleared by the toolkit when the page closes its view.
  WebKitWebView* webview = nullptr;
};

namespace {

// Case-insensitive and wrapping; the search below passes G_MAXUINT as its match count limit.
constexpr guint32 find_options =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

// Searches for the entry's text unless the controller has it already.
bool search_for_entry_text(FindBar* find) {
  WebKitFindController* controller = webkit_web_view_get_find_controller(find->webview);
  const char* text = gtk_entry_get_text(find->entry);
  // An empty entry ends the search and clears the highlight, and that counts as having searched.
  if (*text == '\0') {
    webkit_find_controller_search_finish(controller);
    return true;
  }
  const char* searched = webkit_find_controller_get_search_text(controller);
  // When the text matches the running search there is nothing new to search, so the caller steps
  // to a match instead.
  if (searched != nullptr && std::strcmp(searched, text) == 0) return false;
  webkit_find_controller_search(controller, text, find_options, G_MAXUINT);
  return true;
}

void on_search_changed(GtkSearchEntry*, gpointer data) {
  auto* find = static_cast<FindBar*>(data);
  if (find->webview) search_for_entry_text(find);
}

gboolean on_entry_key(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* find = static_cast<FindBar*>(data);
  const KeyAction action = find_entry_key_action(key_of(event), modifiers_of(event));
  // Keys without a find action go on to the entry.
  if (action == KeyAction::none) return FALSE;
  // Enter typed before the entry's own search delay ran searches for the new text.
  if (find->webview && !search_for_entry_text(find)) {
    WebKitFindController* controller = webkit_web_view_get_find_controller(find->webview);
    // Any action other than find_next steps backwards.
    if (action == KeyAction::find_next)
      webkit_find_controller_search_next(controller);
    else
      webkit_find_controller_search_previous(controller);
  }
  // The key is consumed even when the view is gone.
  return TRUE;
}

// The bar also closes on Esc in its entry (the toolkit's stop-search), which empties it.
void on_search_mode(GObject*, GParamSpec*, gpointer data) {
  auto* find = static_cast<FindBar*>(data);
  // Only the bar's closing matters here, and only while the view is still alive.
  if (gtk_search_bar_get_search_mode(find->bar) || !find->webview) return;
  webkit_find_controller_search_finish(webkit_web_view_get_find_controller(find->webview));
  gtk_widget_grab_focus(GTK_WIDGET(find->webview));
}

void add_bar(FindBar* find) {
  GtkWidget* bar = gtk_search_bar_new();
  GtkWidget* entry = gtk_search_entry_new();
  find->bar = GTK_SEARCH_BAR(bar);
  find->entry = GTK_ENTRY(entry);
  gtk_container_add(GTK_CONTAINER(bar), entry);
  gtk_search_bar_connect_entry(find->bar, find->entry);
  g_signal_connect(entry, "search-changed", G_CALLBACK(on_search_changed), find);
  g_signal_connect(entry, "key-press-event", G_CALLBACK(on_entry_key), find);
  g_signal_connect(bar, "notify::search-mode-enabled", G_CALLBACK(on_search_mode), find);
  gtk_box_pack_start(find->box, bar, FALSE, FALSE, 0);
  // The bar is moved to the start of the box so that it sits above the web view, which was packed
  // earlier.
  gtk_box_reorder_child(find->box, bar, 0);
  gtk_widget_show(entry);
  gtk_widget_show(bar);
}

}  // namespace

FindBar* place_webview_with_find_bar(GtkWindow* window, WebKitWebView* webview) {
  auto* find = new FindBar{};
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  find->box = GTK_BOX(box);
  find->webview = webview;
  // The weak pointer sets find->webview to null when the view is finalized.
  g_object_add_weak_pointer(G_OBJECT(webview), reinterpret_cast<gpointer*>(&find->webview));
  // The FindBar lives as long as the box. The destroy notify first removes the weak pointer if the
  // view still exists, then frees the FindBar.
  g_object_set_data_full(G_OBJECT(box), "nuvro-find-bar", find, [](gpointer data) {
    auto* find = static_cast<FindBar*>(data);
    if (find->webview)
      g_object_remove_weak_pointer(G_OBJECT(find->webview),
                                   reinterpret_cast<gpointer*>(&find->webview));
    delete find;
  });

  gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(webview), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_widget_show(box);
  return find;
}

void open_find_bar(FindBar* find) {
  if (find == nullptr || find->webview == nullptr) return;
  if (find->bar == nullptr) add_bar(find);
  // When the bar is already open, the entry is focused again and its text is selected, rather than
  // the bar being toggled.
  if (gtk_search_bar_get_search_mode(find->bar)) {
    gtk_widget_grab_focus(GTK_WIDGET(find->entry));
    gtk_editable_select_region(GTK_EDITABLE(find->entry), 0, -1);
    return;
  }
  // The bar is shown by turning on its search mode.
  gtk_search_bar_set_search_mode(find->bar, TRUE);
}

}  // namespace nuvro
