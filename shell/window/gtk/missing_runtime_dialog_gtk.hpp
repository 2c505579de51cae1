#pragma once

namespace nuvro {

// Tells the user that the web engine's runtime is missing and where to get it. Modal: returns
// once the user has closed it with OK, Esc or the close button.
void show_missing_runtime_dialog();

}  // namespace nuvro
