#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace nuvro {

struct FindBar;

// Puts the web view into the window below a find bar, made when first opened, that drives
// the view's find controller: typing highlights and goes to matches, Enter and
// Shift+Enter go to the next and previous one (case-insensitive, wrapping around), Esc
// closes the bar, clears the highlight and gives the focus back to the page.
FindBar* place_webview_with_find_bar(GtkWindow* window, WebKitWebView* webview);

// Shows the bar with the keyboard focus in its entry; its text is selected when it was
// open already. Nothing happens once the view is gone.
void open_find_bar(FindBar* bar);

}  // namespace nuvro
