#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace nuvro {

// The one answer to a bridge call: ok with JSON text or raw bytes, or an error, which
// is one JSON value (always a string holding a readable message in this system).
struct BridgeAnswer {
  enum class Kind { ok_json, ok_bytes, error };

  Kind kind = Kind::ok_json;
  // JSON text for ok_json and error, the bytes themselves for ok_bytes.
  std::string body;

  static BridgeAnswer json(std::string json_text);
  static BridgeAnswer json_value(const nlohmann::json& value);
  static BridgeAnswer bytes(std::string raw);
  static BridgeAnswer error(std::string_view message);

  bool ok() const { return kind != Kind::error; }
  bool operator==(const BridgeAnswer&) const = default;
};

}  // namespace nuvro
