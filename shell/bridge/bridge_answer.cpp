#include "bridge/bridge_answer.hpp"

#include <nlohmann/json.hpp>

namespace nuvro {
namespace {

// Text from the page is valid UTF-8 once parsed; anything else is replaced rather
// than failing the answer.
std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

BridgeAnswer BridgeAnswer::json(std::string json_text) { return {Kind::ok_json, std::move(json_text)}; }

BridgeAnswer BridgeAnswer::json_value(const nlohmann::json& value) { return {Kind::ok_json, json_text(value)}; }

BridgeAnswer BridgeAnswer::bytes(std::string raw) { return {Kind::ok_bytes, std::move(raw)}; }

BridgeAnswer BridgeAnswer::error(std::string_view message) { return {Kind::error, json_text(message)}; }

}  // namespace nuvro
