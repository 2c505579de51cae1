#pragma once

#include <string>
#include <string_view>

#include "bridge/plugin.hpp"

namespace nuvro {

// A built-in plug-in that holds its name in the table but takes no command here.
class PluginWithoutCommands final : public Plugin {
 public:
  explicit PluginWithoutCommands(std::string name) : name_(std::move(name)) {}

  std::string_view name() const override { return name_; }
  bool handle(std::string_view, BridgeCall&, const BridgeResolver&) override { return false; }

 private:
  std::string name_;
};

}  // namespace nuvro
