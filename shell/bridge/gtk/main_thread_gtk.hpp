#pragma once

#include "bridge/main_thread.hpp"

#include <glib-object.h>

#include <functional>
#include <memory>

namespace nuvro {

// Runs the work on the main thread: at once when called there, else on the main
// loop's next turn.
void run_on_main_thread(std::function<void()> work);

// The GLib main loop's thread, as the dispatcher sees it.
class GlibMainThread final : public MainThread {
 public:
  bool is_current() const override;
  void post(std::function<void()> work) const override;
};

// A reference to a GObject that may be dropped on any thread; the unref itself
// happens on the main thread, which owns the engine's objects.
template <class T>
std::shared_ptr<T> main_thread_ref(T* object) {
  g_object_ref(object);
  return std::shared_ptr<T>(object, [](T* held) { run_on_main_thread([held] { g_object_unref(held); }); });
}

}  // namespace nuvro
