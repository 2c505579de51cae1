#pragma once

#include <memory>
#include <string>

#include "bridge/app_command_handler.hpp"
#include "bridge/line_writer.hpp"
#include "bridge/main_thread.hpp"
#include "bridge/plugin_table.hpp"
#include "bridge/window_handle.hpp"
#include "capability/capability_set.hpp"
#include "capability/private_origin.hpp"

namespace nuvro {

// What the dispatcher is made of; the window layer fills it once at start.
struct DispatcherSetup {
  // This run's key; every call must carry it.
  std::string invoke_key;
  std::shared_ptr<const CapabilitySet> capabilities;
  PrivateOrigin private_origin;
  // The program's plug-ins followed by the window layer's own.
  std::shared_ptr<const PluginTable> plugins;
  AppCommandHandler command_handler;
  // Finds the calling window, whose label the gate reads under the window's lock.
  WindowLookup find_window;
  std::shared_ptr<const MainThread> main_thread;
  // Where the one line about a call with a wrong key goes.
  LineWriter write_error_line = write_stderr_line;
};

}  // namespace nuvro
