/*
 * Builds the script that hands a message-route answer to the page. Errors go to the error
 * callback. JSON objects and arrays, and bytes, go inline when small. Larger ones are stored, and
 * the script fetches them over the scheme route. When fetching is off, because the call is the
 * channel fetch itself or the scheme route is blocked, everything goes inline, and a long object
 * or array goes through JSON.parse.
 */
#include "bridge/transport/message_answer_script.hpp"

#include <nlohmann/json.hpp>

#include "capability/channel_fetch_command.hpp"

namespace nuvro {
namespace {

// Longest JSON.parse('…') expression written; a longer one stays a literal.
constexpr std::size_t json_parse_expression_limit = (std::size_t{1} << 30) - 2;

std::string run_callback(std::uint32_t id, std::string_view value) {
  std::string script = "window.__NUVRO_INTERNALS__.runCallback(";
  script += std::to_string(id);
  script += ", ";
  script += value;
  script += ")";
  return script;
}

// Writes the bytes as a list of decimal numbers, so "\x01\xFF" becomes [1,255]. The unsigned cast
// keeps high bytes from going negative.
std::string byte_array(std::string_view bytes) {
  std::string out = "[";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(static_cast<unsigned char>(bytes[i]));
  }
  out += "]";
  return out;
}

// Only the first character is looked at; numbers, strings and literals are written as they are.
bool is_object_or_array(std::string_view json_text) {
  return json_text.starts_with('{') || json_text.starts_with('[');
}

// The page invokes the fetch command with the number in the Nuvro-Channel-Id header, which
// fetch_large_answer reads. The response goes to the original callback. A failed fetch only
// reaches the console.
std::string fetch_script(std::uint32_t callback, std::uint32_t channel_id) {
  const std::string command = nlohmann::json(channel_fetch_command).dump();
  return "window.__NUVRO_INTERNALS__.invoke(" + command + ", null, { headers: { 'Nuvro-Channel-Id': '" +
         std::to_string(channel_id) + "' } }).then((response) => window.__NUVRO_INTERNALS__.runCallback(" +
         std::to_string(callback) + ", response)).catch(console.error)";
}

}  // namespace

std::string script_value(std::string_view json_text) {
  // Texts at or under the threshold, and scalars, stay literals.
  if (json_text.size() <= json_parse_threshold || !is_object_or_array(json_text)) return std::string(json_text);
  std::string expression = "JSON.parse('";
  // Reserves room for the escapes plus the wrapper, about one extra byte in eight.
  expression.reserve(json_text.size() + json_text.size() / 8 + 16);
  for (const char c : json_text) {
    switch (c) {
      // Backslashes are doubled, so JSON escapes such as \" reach JSON.parse unchanged. Single
      // quotes are escaped because they end the literal; double quotes need no escape inside it.
      case '\\': expression += "\\\\"; break;
      case '\'': expression += "\\'"; break;
      // JSON allows raw line breaks between tokens; a string literal does not.
      case '\n': expression += "\\n"; break;
      case '\r': expression += "\\r"; break;
      default: expression += c;
    }
  }
  expression += "')";
  // Past the limit, the plain literal is written instead.
  if (expression.size() >= json_parse_expression_limit) return std::string(json_text);
  return expression;
}

std::string message_answer_script(const MessageCall& call, const BridgeAnswer& answer,
                                  const StoreLargeAnswer& store_large_answer) {
  // The fetch command's own answer is never stored again, which would make the page fetch without
  // end. Once the scheme route is blocked in the page, nothing is stored, because the fetch
  // travels over that route.
  const bool may_fetch = call.cmd != channel_fetch_command && !call.custom_protocol_ipc_blocked;
  switch (answer.kind) {
    case BridgeAnswer::Kind::error:
      // Any kind of error body is written as a value.
      return run_callback(call.error, script_value(answer.body));
    case BridgeAnswer::Kind::ok_json:
      // A 9000-byte object is stored and fetched; a 5000-byte one goes inline. The inline limit of
      // 8192 lies below the JSON.parse threshold of 10240, so inline objects here are always
      // literals.
      if (may_fetch && is_object_or_array(answer.body)) {
        if (answer.body.size() < inline_json_limit) return run_callback(call.callback, answer.body);
        return fetch_script(call.callback, store_large_answer(answer, call.caller_origin));
      }
      // Scalars, and any JSON when fetching is off; a 20000-byte array then goes through
      // JSON.parse.
      return run_callback(call.callback, script_value(answer.body));
    case BridgeAnswer::Kind::ok_bytes:
      if (may_fetch) {
        // Under 1024 bytes, the page gets an ArrayBuffer built from the number list.
        if (answer.body.size() < inline_bytes_limit)
          return run_callback(call.callback, "new Uint8Array(" + byte_array(answer.body) + ").buffer");
        return fetch_script(call.callback, store_large_answer(answer, call.caller_origin));
      }
      // With fetching off, bytes reach the page as a plain array of numbers, not an ArrayBuffer,
      // and a long one goes through JSON.parse.
      return run_callback(call.callback, script_value(byte_array(answer.body)));
  }
  // Reached only for a kind outside the enumerators; the script is empty.
  return {};
}

}  // namespace nuvro
