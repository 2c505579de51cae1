// Small X helpers for the GUI tests:
//   x_test_helper screenshot FILE.png [WINDOW_ID]   saves the whole screen, or one window
//     as the X server shows it (the web view's own snapshots need its compositing on)
//   x_test_helper close WINDOW_ID       asks a window to close as a window manager would
#include <X11/Xlib.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int screenshot(const char* file, const char* window_id) {
  GdkWindow* window = gdk_get_default_root_window();
  if (window_id != nullptr) {
    window = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(),
                                                    std::strtoul(window_id, nullptr, 0));
    if (window == nullptr) return 1;
  }
  GdkPixbuf* pixels = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                 gdk_window_get_height(window));
  if (pixels == nullptr) return 1;
  GError* error = nullptr;
  const bool saved = gdk_pixbuf_save(pixels, file, "png", &error, nullptr);
  if (!saved) std::fprintf(stderr, "%s\n", error->message);
  g_clear_error(&error);
  g_object_unref(pixels);
  return saved ? 0 : 1;
}

// The WM_DELETE_WINDOW message, which a toolkit turns into its close request.
int close_window(const char* id_text) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const Window window = std::strtoul(id_text, nullptr, 0);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return sent ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::strcmp(argv[1], "screenshot") == 0)) {
    std::fprintf(stderr, "usage: %s screenshot FILE [WINDOW_ID] | close WINDOW_ID\n", argv[0]);
    return 2;
  }
  if (std::strcmp(argv[1], "close") == 0) return close_window(argv[2]);
  if (std::strcmp(argv[1], "screenshot") == 0) {
    if (!gdk_init_check(&argc, &argv)) return 1;
    return screenshot(argv[2], argc == 4 ? argv[3] : nullptr);
  }
  return 2;
}
