/*
 * A mutex-guarded list of shared plug-ins. Registering replaces an earlier entry by name. Lookups
 * return shared owners, and the other reads copy names or scripts out while the lock is held.
 */
#include "bridge/plugin_table.hpp"

#include <algorithm>

namespace nuvro {

PluginTable::PluginTable(std::vector<std::unique_ptr<Plugin>> plugins) {
  for (auto& plugin : plugins) register_plugin(std::move(plugin));
}

void PluginTable::register_plugin(std::shared_ptr<Plugin> plugin) {
  const std::scoped_lock held(mutex_);
  // Erasing before appending keeps names unique, and it moves a re-registered name to the end of
  // the order.
  std::erase_if(plugins_, [&](const auto& existing) { return existing->name() == plugin->name(); });
  plugins_.push_back(std::move(plugin));
}

std::shared_ptr<Plugin> PluginTable::find(std::string_view name) const {
  const std::scoped_lock held(mutex_);
  const auto found = std::ranges::find_if(plugins_, [&](const auto& plugin) { return plugin->name() == name; });
  // nullptr when no plug-in has that name.
  return found == plugins_.end() ? nullptr : *found;
}

std::vector<std::string> PluginTable::names() const {
  const std::scoped_lock held(mutex_);
  std::vector<std::string> names;
  for (const auto& plugin : plugins_) names.emplace_back(plugin->name());
  return names;
}

std::vector<std::string> PluginTable::page_scripts() const {
  const std::scoped_lock held(mutex_);
  std::vector<std::string> scripts;
  for (const auto& plugin : plugins_) {
    if (!plugin->page_script().empty()) scripts.emplace_back(plugin->page_script());
  }
  return scripts;
}

}  // namespace nuvro
