#pragma once

#include <memory>
#include <string>

#include "bridge/plugin_table.hpp"
#include "bridge/plugins/channel_plugin.hpp"
#include "bridge/plugins/event_plugin.hpp"
#include "bridge/plugins/script_runner.hpp"
#include "bridge/window_handle.hpp"
#include "context/app_identity.hpp"
#include "context/package_details.hpp"

namespace nuvro {

// What the window layer's own plug-ins need from it.
struct BuiltinPluginInputs {
  // The path plug-in's page script: this platform's path separator and list delimiter
  // as `__NUVRO_INTERNALS__.plugins.path`. The plug-in takes no command.
  std::string path_script;
  ScriptRunner run_script;
  WindowLookup find_window;
  EventPluginScripts event_scripts;
  // The window plug-in's page script.
  std::string drag_region_script;
  AppIdentity identity;
  PackageDetails package;
  LargeAnswerLookup large_answers;
};

// Appends the window layer's plug-ins after the program's, by the table's rule, in
// this order: path, event, window, webview, app, resources, image, menu,
// __NUVRO_CHANNEL__. There is no tray. Returns the event plug-in, through which the
// window layer sends its windows' own events.
std::shared_ptr<EventPlugin> register_builtin_plugins(PluginTable& table, BuiltinPluginInputs inputs);

}  // namespace nuvro
