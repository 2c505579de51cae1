#include <gtk/gtk.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "common/fatal.hpp"
#include "window/gtk/main_window_gtk.hpp"
#include "window/run.hpp"

namespace nuvro {
namespace {

struct WindowLayer {
  Builder builder;
  AppContext context;
  int open_windows = 0;
};

gboolean on_loop_start(gpointer data) {
  auto* layer = static_cast<WindowLayer*>(data);
  for (const WindowSettings& settings : layer->context.windows) {
    if (!settings.create) continue;
    auto window = create_main_window(settings, layer->context.default_window_icon);
    if (!window) fatal("Failed to setup app: " + window.error().message);
    ++layer->open_windows;
    g_signal_connect(*window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                       auto* layer = static_cast<WindowLayer*>(data);
                       // The run ends with the last window.
                       if (--layer->open_windows == 0) gtk_main_quit();
                     }),
                     layer);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

Error run(Builder builder, AppContext context) {
  if (gettid() != getpid())
    fatal("the event loop must be created on the main thread");
  if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open the display"};

  // Lives until the process ends, like the loop it serves.
  auto* layer = new WindowLayer{std::move(builder), std::move(context)};
  g_idle_add_full(G_PRIORITY_HIGH, on_loop_start, layer, nullptr);
  gtk_main();
  std::exit(0);
}

}  // namespace nuvro
