#include "bridge/bridge_answer.hpp"

#include <nlohmann/json.hpp>

namespace nuvro {

BridgeAnswer BridgeAnswer::json(std::string json_text) {
  return {Kind::ok_json, std::move(json_text)};
}

BridgeAnswer BridgeAnswer::bytes(std::string raw) { return {Kind::ok_bytes, std::move(raw)}; }

BridgeAnswer BridgeAnswer::error(std::string_view message) {
  return {Kind::error,
          nlohmann::json(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace nuvro
