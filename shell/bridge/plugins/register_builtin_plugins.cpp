/*
 * Creates the window layer's built-in plug-ins and appends them to the table. It hands the event
 * plug-in back, so the caller sends window events to the same object the table dispatches to.
 */
#include "bridge/plugins/register_builtin_plugins.hpp"

#include "bridge/plugins/app_plugin.hpp"
#include "bridge/plugins/plugin_without_commands.hpp"
#include "bridge/plugins/window_plugin.hpp"

namespace nuvro {

std::shared_ptr<EventPlugin> register_builtin_plugins(PluginTable& table, BuiltinPluginInputs inputs) {
  // The event plug-in is made before anything is registered and held in a shared_ptr. The table
  // and the caller then share this one instance and its listener table.
  auto events = std::make_shared<EventPlugin>(std::move(inputs.run_script), std::move(inputs.event_scripts));
  // path, webview, resources, image and menu are name-only entries that take no command. Of them,
  // only path brings a page script.
  table.register_plugin(std::make_shared<PluginWithoutCommands>("path", std::move(inputs.path_script)));
  table.register_plugin(events);
  table.register_plugin(std::make_shared<WindowPlugin>(std::move(inputs.find_window),
                                                       std::move(inputs.drag_region_script)));
  table.register_plugin(std::make_shared<PluginWithoutCommands>("webview"));
  table.register_plugin(std::make_shared<AppPlugin>(std::move(inputs.identity), std::move(inputs.package)));
  table.register_plugin(std::make_shared<PluginWithoutCommands>("resources"));
  table.register_plugin(std::make_shared<PluginWithoutCommands>("image"));
  table.register_plugin(std::make_shared<PluginWithoutCommands>("menu"));
  // Registration order here is the order that table.names() and page_scripts() report in the
  // tests.
  table.register_plugin(std::make_shared<ChannelPlugin>(std::move(inputs.large_answers)));
  return events;
}

}  // namespace nuvro
