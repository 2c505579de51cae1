#pragma once

#include <string>
#include <string_view>

#include "bridge/plugin.hpp"

namespace nuvro {

// A built-in plug-in that holds its name in the table, and perhaps a page script, but
// takes no command here.
class PluginWithoutCommands final : public Plugin {
 public:
  explicit PluginWithoutCommands(std::string name, std::string page_script = {})
      : name_(std::move(name)), page_script_(std::move(page_script)) {}

  std::string_view name() const override { return name_; }
  std::string_view page_script() const override { return page_script_; }
  bool handle(std::string_view, BridgeCall&, const BridgeResolver&) override { return false; }

 private:
  std::string name_;
  std::string page_script_;
};

}  // namespace nuvro
