/*
 * Builds each kind of bridge answer: json and bytes keep their text as given, while json_value and
 * error turn a value or message into JSON text through json_text.
 */
#include "bridge/bridge_answer.hpp"

#include <nlohmann/json.hpp>

#include "common/json_text.hpp"

namespace nuvro {

BridgeAnswer BridgeAnswer::json(std::string json_text) { return {Kind::ok_json, std::move(json_text)}; }

BridgeAnswer BridgeAnswer::json_value(const nlohmann::json& value) { return {Kind::ok_json, json_text(value)}; }

BridgeAnswer BridgeAnswer::bytes(std::string raw) { return {Kind::ok_bytes, std::move(raw)}; }

BridgeAnswer BridgeAnswer::error(std::string_view message) { return {Kind::error, json_text(message)}; }

}  // namespace nuvro
