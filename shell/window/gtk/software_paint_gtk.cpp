#include "window/gtk/software_paint_gtk.hpp"

#include <glib.h>

namespace nuvro {

void paint_in_software() {
  // GDK would otherwise set up GLX when the display opens, and the engine would set up
  // EGL to decide whether it can composite; each loads the GL driver (llvmpipe without
  // a GPU) and starts its threads, on the way to the first page. A value the user set
  // stays.
  g_setenv("GDK_GL", "disable", FALSE);
  g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
}

}  // namespace nuvro
