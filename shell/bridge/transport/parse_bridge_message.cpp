/*
 * Reads and checks the JSON that a page posts on the message channel into a BridgeMessage. The
 * fields are read in a fixed order: cmd, callback, error, payload, options, then the invoke key.
 * The first failure is returned, so the message names only that field. Each helper returns a
 * Result whose error is passed straight up.
 */
#include "bridge/transport/parse_bridge_message.hpp"

#include <limits>

#include "bridge/transport/json_error_text.hpp"

namespace nuvro {
namespace {

using nlohmann::json;

// The pointer points into the object and stays valid only while the object is unchanged.
Result<const json*> field(const json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) return fail(std::string("missing field `") + name + "`");
  return &*found;
}

Result<std::string> string_field(const json& object, const char* name) {
  auto value = field(object, name);
  if (!value) return std::unexpected(value.error());
  if (!(*value)->is_string()) return fail(std::string("field `") + name + "` must be a string");
  return (*value)->get<std::string>();
}

// Only non-negative integers count. 4294967295 passes; 4294967296, -1 and 1.0 fail.
Result<std::uint32_t> number_field(const json& object, const char* name) {
  auto value = field(object, name);
  if (!value) return std::unexpected(value.error());
  const json& number = **value;
  if (number.is_number_unsigned() && number.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max())
    return static_cast<std::uint32_t>(number.get<std::uint64_t>());
  return fail(std::string("field `") + name + "` must be an integer from 0 to 4294967295");
}

// An absent or null options field keeps the defaults. An absent or null headers field, or blocked
// flag, does the same.
Result<void> read_options(const json& message, BridgeMessage& out) {
  const auto options = message.find("options");
  if (options == message.end() || options->is_null()) return {};
  if (!options->is_object()) return fail("field `options` must be an object");
  if (const auto headers = options->find("headers"); headers != options->end() && !headers->is_null()) {
    if (!headers->is_object()) return fail("field `headers` must be an object of strings");
    for (const auto& [name, value] : headers->items()) {
      if (!value.is_string()) return fail("field `headers` must be an object of strings");
      out.call.headers.emplace(name, value.get<std::string>());
    }
  }
  if (const auto blocked = options->find("customProtocolIpcBlocked");
      blocked != options->end() && !blocked->is_null()) {
    if (!blocked->is_boolean()) return fail("field `customProtocolIpcBlocked` must be a boolean");
    out.custom_protocol_ipc_blocked = blocked->get<bool>();
  }
  return {};
}

}  // namespace

Result<BridgeMessage> parse_bridge_message(std::string_view text) {
  json message;
  try {
    // Any reader failure becomes a failed result with the page-facing text.
    message = json::parse(text);
  } catch (const json::exception& failure) {
    return fail(json_error_text(failure));
  }
  // Arrays, strings and other scalars are refused before any field is looked up.
  if (!message.is_object()) return fail("a bridge message must be a JSON object");

  BridgeMessage out;
  auto cmd = string_field(message, "cmd");
  if (!cmd) return std::unexpected(cmd.error());
  out.call.cmd = std::move(*cmd);
  auto callback = number_field(message, "callback");
  if (!callback) return std::unexpected(callback.error());
  out.call.callback = *callback;
  auto error = number_field(message, "error");
  if (!error) return std::unexpected(error.error());
  out.call.error = *error;
  // Presence is checked first, so a missing payload gets a "missing field" error; operator[] on an
  // absent key would insert null instead.
  if (auto payload = field(message, "payload"); !payload) return std::unexpected(payload.error());
  // Moved: a copy recurses into the value, and any frame may post one nested deeper
  // than the stack allows (the parse and the release do not recurse).
  out.call.payload = std::move(message["payload"]);
  // Options are read after the payload is moved out; they use only other keys of the message.
  if (auto options = read_options(message, out); !options) return std::unexpected(options.error());
  // The key is only stored here and checked by the dispatcher.
  auto key = string_field(message, "__NUVRO_INVOKE_KEY__");
  if (!key) return std::unexpected(key.error());
  out.call.invoke_key = std::move(*key);
  return out;
}

}  // namespace nuvro
