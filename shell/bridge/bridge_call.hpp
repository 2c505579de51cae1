#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "capability/allowed_command.hpp"

namespace nuvro {

// Raw bytes sent by the page (a Uint8Array or ArrayBuffer payload).
struct BytesPayload {
  std::string bytes;
  bool operator==(const BytesPayload&) const = default;
};

using BridgePayload = std::variant<nlohmann::json, BytesPayload>;

// One call from page script to native code, as either route delivers it.
struct BridgeCall {
  std::string cmd;
  std::uint32_t callback = 0;
  std::uint32_t error = 0;
  // The URL of the calling page as the route reports it.
  std::string origin_url;
  // The calling document's origin as the engine serialises it: the scheme route's
  // Origin header, or the origin the posting document had when its window was set
  // up. "null" for an opaque origin.
  std::string caller_origin;
  BridgePayload payload = nlohmann::json::object();
  std::map<std::string, std::string> headers;
  std::string invoke_key;
  std::string webview_label = "main";
  std::string window_label = "main";
  // Filled by the dispatcher once the gate lets the call through: the grants that
  // admitted it, from which a handler reads its command scope. Routes leave it empty.
  std::vector<AllowedCommand> allowed_commands;
};

}  // namespace nuvro
