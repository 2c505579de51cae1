#pragma once

namespace nuvro {

// The environment variable that gives the web view the engine's own hardware-accelerated
// compositing back. It is off by default: without a GPU it costs memory and start-up
// time and paints the page no differently.
inline constexpr const char* compositing_switch_name = "NUVRO_ACCELERATED_COMPOSITING";

// Only the exact value "true" turns it on.
bool compositing_switch_on(const char* value);

}  // namespace nuvro
