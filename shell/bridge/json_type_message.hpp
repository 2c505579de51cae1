#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace nuvro {

// How argument errors name a JSON value that was found: "null", "boolean `true`",
// "integer `5`", "floating point `1.5`", "string \"x\"", "sequence", "map".
std::string describe_json_value(const nlohmann::json& value);

// "invalid type: <found>, expected <expected>": the value has the wrong JSON type.
std::string invalid_type(const nlohmann::json& found, std::string_view expected);

// "invalid value: <found>, expected <expected>": right type, out of range.
std::string invalid_value(const nlohmann::json& found, std::string_view expected);

}  // namespace nuvro
