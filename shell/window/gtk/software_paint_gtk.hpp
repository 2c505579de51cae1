#pragma once

namespace nuvro {

// Keeps the toolkit and the engine from setting up GL that software painting never
// uses. Must run before the toolkit starts and while the process has one thread.
void paint_in_software();

}  // namespace nuvro
