#pragma once

#include <webkit2/webkit2.h>

namespace nuvro {

// Without accelerated compositing the engine answers a draw of a view that has no
// picture yet by blocking the main thread until the web process sends one, for up to
// half a second, and the web process sends none while it is still loading its first
// page, whose requests wait for the blocked main thread. So the view is not drawn
// until its first load has ended; until then it would show nothing anyway.
void draw_after_first_load(WebKitWebView* webview);

}  // namespace nuvro
