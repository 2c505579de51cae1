#pragma once

#include "window/gtk/window_layer_gtk.hpp"

namespace nuvro {

// Opens the layer's web context to automation: a session gets the main window's web view
// and is told the program's name and version.
void allow_automation(WindowLayer* layer);

}  // namespace nuvro
