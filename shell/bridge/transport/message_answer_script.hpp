#pragma once

#include <cstdint>
#include <string>

#include "bridge/bridge_answer.hpp"
#include "bridge/transport/bridge_route.hpp"

namespace nuvro {

// What the answer of a message-route call needs to know about the call.
struct MessageCall {
  std::string cmd;
  std::uint32_t callback = 0;
  std::uint32_t error = 0;
  bool custom_protocol_ipc_blocked = false;
  // The caller's origin, to which alone a large answer is handed out.
  std::string caller_origin;
};

// Small answers go inline (JSON objects and arrays under this many bytes of text,
// raw answers under this many bytes); larger ones wait in the large-answer queue
// for the page to fetch them over the scheme route.
inline constexpr std::size_t inline_json_limit = 8192;
inline constexpr std::size_t inline_bytes_limit = 1024;
// Longer JSON objects and arrays reach the page as a string for JSON.parse, which
// the engine reads faster than a literal of the same size.
inline constexpr std::size_t json_parse_threshold = 10240;

// The script that the posting document evaluates to receive the answer.
std::string message_answer_script(const MessageCall& call, const BridgeAnswer& answer,
                                  const StoreLargeAnswer& store_large_answer);

// A JSON value written into script: its text, or JSON.parse('…') for a long object
// or array.
std::string script_value(std::string_view json_text);

}  // namespace nuvro
