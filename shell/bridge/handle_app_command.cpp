#include "bridge/handle_app_command.hpp"

namespace halvik {

bool handle_app_command(nuvro::BridgeCall& call, const nuvro::BridgeResolver& resolver) {
  if (call.cmd != "greet") return false;
  const auto* payload = std::get_if<nlohmann::json>(&call.payload);
  if (payload == nullptr || !payload->is_object() || !payload->contains("name") ||
      !(*payload)["name"].is_string()) {
    resolver.reject("invalid args `name` for command `greet`");
    return true;
  }
  const std::string greeting = "Hello, " + (*payload)["name"].get<std::string>() +
                               "! This greeting comes from the native side.";
  resolver.resolve_json(nlohmann::json(greeting).dump());
  return true;
}

}  // namespace halvik
