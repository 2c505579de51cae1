/*
 * Answers the program's own `greet` command: it reads the `name` argument and resolves with the
 * built greeting, or rejects with the argument's error message.
 */
#include "bridge/handle_app_command.hpp"

#include <string>
#include <string_view>

#include "bridge/read_arg.hpp"

namespace halvik {
namespace {

std::string greeting_for(std::string_view name) {
  std::string text = "Hello, ";
  text += name;
  text += "! This greeting comes from the native side.";
  return text;
}

}  // namespace

bool handle_app_command(nuvro::BridgeCall& call, const nuvro::BridgeResolver& resolver) {
  // Any other command returns false without touching the resolver.
  if (call.cmd != "greet") return false;
  const auto name = nuvro::read_arg<std::string_view>(call, "name", "greet");
  if (name) {
    resolver.resolve_value(greeting_for(*name));
  } else {
    resolver.reject(name.error().message);
  }
  return true;
}

}  // namespace halvik
