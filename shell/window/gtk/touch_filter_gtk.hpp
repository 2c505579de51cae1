#pragma once

namespace nuvro {

// From now on every window of the process sees one touch point at a time and no touchpad
// pinch, so the web view cannot be zoomed by a gesture.
void admit_single_touch_only();

}  // namespace nuvro
