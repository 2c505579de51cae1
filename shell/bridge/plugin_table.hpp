#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/plugin.hpp"

namespace nuvro {

// The registered plug-ins in registration order, names unique. Filled while the window
// layer starts; read under its own lock by every dispatch.
class PluginTable {
 public:
  PluginTable() = default;
  explicit PluginTable(std::vector<std::unique_ptr<Plugin>> plugins);

  // Drops every plug-in of the same name, then appends the new one.
  void register_plugin(std::shared_ptr<Plugin> plugin);

  // The plug-in of that name; shared, so it outlives a concurrent re-registration.
  std::shared_ptr<Plugin> find(std::string_view name) const;

  std::vector<std::string> names() const;
  // The plug-ins' page scripts in registration order, leaving out empty ones.
  std::vector<std::string> page_scripts() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Plugin>> plugins_;
};

}  // namespace nuvro
