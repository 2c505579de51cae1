#pragma once

#include "window/gtk/find_bar_gtk.hpp"
#include "window/gtk/hosted_window_gtk.hpp"

namespace nuvro {

// The keys that the engine lacks, answered by the window: F5 and Ctrl+R reload its web
// view, Ctrl+F opens `find_bar`. Other keys go on to the page unchanged.
void answer_window_keys(HostedWindow* hosted, FindBar* find_bar);

}  // namespace nuvro
