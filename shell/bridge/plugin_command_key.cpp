/*
 * Splits a plug-in command into views that point into the caller's text, so that text must outlive
 * the result.
 */
#include "bridge/plugin_command_key.hpp"

namespace nuvro {

std::optional<PluginCommandKey> split_plugin_command(std::string_view cmd) {
  constexpr std::string_view prefix = "plugin:";
  if (!cmd.starts_with(prefix)) return std::nullopt;
  const std::string_view rest = cmd.substr(prefix.size());
  const std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return PluginCommandKey{rest, {}};
  const std::string_view after = rest.substr(bar + 1);
  // Anything after a second bar is dropped: "plugin:fs|read|x" gives plugin "fs" and command
  // "read".
  return PluginCommandKey{rest.substr(0, bar), after.substr(0, after.find('|'))};
}

}  // namespace nuvro
