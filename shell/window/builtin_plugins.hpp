#pragma once

#include "window/builder.hpp"

namespace nuvro {

// Registers the window layer's own plug-ins after the program's, in this order: path,
// event, window, webview, app, resources, image, menu, then the channel plug-in
// __NUVRO_CHANNEL__.
void register_builtin_plugins(Builder& builder);

}  // namespace nuvro
