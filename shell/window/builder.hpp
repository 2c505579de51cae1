#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bridge/app_command_handler.hpp"
#include "bridge/plugin.hpp"

namespace nuvro {

// What the program hands the window layer besides its context: the run's invoke key,
// the rendered bridge script, its plug-ins and its native command handler.
class Builder {
 public:
  Builder();

  void set_invoke_key(std::string key) { invoke_key_ = std::move(key); }
  void set_bridge_script(std::string script) { bridge_script_ = std::move(script); }

  // Drops every plug-in of the same name, then appends the new one.
  void register_plugin(std::unique_ptr<Plugin> plugin);

  // Replaces the previous handler.
  void set_command_handler(AppCommandHandler handler) { command_handler_ = std::move(handler); }

  const std::string& invoke_key() const { return invoke_key_; }
  const std::string& bridge_script() const { return bridge_script_; }
  const std::vector<std::unique_ptr<Plugin>>& plugins() const { return plugins_; }
  std::vector<std::unique_ptr<Plugin>> take_plugins() { return std::move(plugins_); }
  const AppCommandHandler& command_handler() const { return command_handler_; }

 private:
  std::string invoke_key_;
  std::string bridge_script_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  AppCommandHandler command_handler_;
};

}  // namespace nuvro
