#include "window/gtk/software_paint_gtk.hpp"

#include <glib.h>

#include "common/own_environment.hpp"

namespace nuvro {
namespace {

// A value the user set stays, and goes on to the programs this one starts.
void set_for_this_process(const char* name, const char* value) {
  if (g_getenv(name) != nullptr) return;
  g_setenv(name, value, TRUE);
  keep_from_started_programs(name);
}

}  // namespace

void paint_in_software() {
  // GDK would otherwise set up GLX when the display opens, and the engine would set up
  // EGL to decide whether it can composite; each loads the GL driver (llvmpipe without
  // a GPU) and starts its threads, on the way to the first page.
  set_for_this_process("GDK_GL", "disable");
  set_for_this_process("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
}

}  // namespace nuvro
