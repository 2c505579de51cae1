/*
 * Builds the error texts read_arg returns. The two reason helpers are wrapped by invalid_args,
 * giving e.g. "invalid args `name` for command `greet`: command greet missing required key name".
 */
#include "bridge/read_arg.hpp"

namespace nuvro::detail {

std::string invalid_args(std::string_view key, std::string_view command, std::string_view reason) {
  std::string text = "invalid args `";
  text += key;
  text += "` for command `";
  text += command;
  text += "`: ";
  text += reason;
  return text;
}

std::string missing_key_reason(std::string_view key, std::string_view command) {
  return "command " + std::string(command) + " missing required key " + std::string(key);
}

std::string bytes_payload_reason(std::string_view key, std::string_view command) {
  return "command " + std::string(command) + " expected a value for key " + std::string(key) +
         " but the IPC call used a bytes payload";
}

}  // namespace nuvro::detail
