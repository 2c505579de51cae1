#pragma once

#include <gtk/gtk.h>

#include "window/window_keys.hpp"

namespace nuvro {

// The key of a key press as the window layer's key rules name it.
Key key_of(const GdkEventKey* event);

// The modifiers held with it; locks and mouse buttons do not count.
KeyModifiers modifiers_of(const GdkEventKey* event);

}  // namespace nuvro
