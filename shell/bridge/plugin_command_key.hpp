#pragma once

#include <optional>
#include <string_view>

namespace nuvro {

// A "plugin:<name>|<command>" text taken apart.
struct PluginCommandKey {
  std::string_view plugin;
  std::string_view command;
  bool operator==(const PluginCommandKey&) const = default;
};

// None for a command without the "plugin:" prefix. The plug-in's name runs up to the
// first bar, the command's up to the next bar or the end (empty without a bar).
std::optional<PluginCommandKey> split_plugin_command(std::string_view cmd);

}  // namespace nuvro
