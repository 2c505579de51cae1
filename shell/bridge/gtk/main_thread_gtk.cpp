/*
 * Provides two ways onto the thread that owns the GLib default context. run_on_main_thread runs
 * the work inline when the caller owns the context and otherwise attaches an idle source for it.
 * GlibMainThread::post always queues the work. Each queued function is held on the heap by its
 * source and freed by the destroy notify after one run.
 */
#include "bridge/gtk/main_thread_gtk.hpp"

namespace nuvro {

void run_on_main_thread(std::function<void()> work) {
  GMainContext* main_context = g_main_context_default();
  if (g_main_context_is_owner(main_context)) {
    work();
    return;
  }
  GSource* source = g_idle_source_new();
  // Raised to default priority so that the work is not held back behind lower-priority idle
  // sources such as body reads.
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  g_source_attach(source, main_context);
  g_source_unref(source);
}

bool GlibMainThread::is_current() const {
  return g_main_context_is_owner(g_main_context_default());
}

void GlibMainThread::post(std::function<void()> work) const {
  // Queued even on the main thread, so work posted there keeps its order.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace nuvro
