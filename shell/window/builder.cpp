#include "window/builder.hpp"

#include <algorithm>

namespace nuvro {

Builder::Builder()
    // Takes no command until the program installs its own handler.
    : command_handler_([](BridgeCall&, const BridgeResolver&) { return false; }) {}

void Builder::register_plugin(std::unique_ptr<Plugin> plugin) {
  std::erase_if(plugins_, [&](const auto& existing) { return existing->name() == plugin->name(); });
  plugins_.push_back(std::move(plugin));
}

}  // namespace nuvro
