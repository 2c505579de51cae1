#include "window/builtin_plugins.hpp"

namespace nuvro {

void register_builtin_plugins(Builder& builder) {
  // The built-in plug-ins join here, each with builder.register_plugin(...), in the order
  // the header gives. The event plug-in attaches its deliverer to window_event_queue().
  (void)builder;
}

}  // namespace nuvro
