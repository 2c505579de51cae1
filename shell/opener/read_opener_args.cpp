// Until the bridge offers one argument reader for every command, the opener reads
// its own arguments here, with the same texts.
#include "opener/read_opener_args.hpp"

#include <string_view>

namespace nuvro {
namespace {

// Names the kind and, for scalars, the value found, for the wrong-type message: the integer 5
// gives "integer `5`", and a string keeps the quotes that `dump` adds.
std::string describe_found(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "boolean `" + value.dump() + "`";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case nlohmann::json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case nlohmann::json::value_t::string:
      return "string " + value.dump();
    case nlohmann::json::value_t::array:
      return "sequence";
    // Objects and any remaining kind, such as binary or discarded, are all described as a map.
    default:
      return "map";
  }
}

std::unexpected<Error> invalid_args(std::string_view command, std::string_view key, std::string_view reason) {
  return fail("invalid args `" + std::string(key) + "` for command `" + std::string(command) +
              "`: " + std::string(reason));
}

std::unexpected<Error> wrong_type(std::string_view command, std::string_view key, const nlohmann::json& found,
                                  std::string_view expected) {
  // A number 3 for `url` gives "invalid args `url` for command `open_url`: invalid type: integer
  // `3`, expected a string".
  return invalid_args(command, key, "invalid type: " + describe_found(found) + ", expected " + std::string(expected));
}

// The member `key` of the payload object; fails when it is missing or the payload
// is not a JSON object.
Result<const nlohmann::json*> required_member(const BridgePayload& payload, std::string_view command,
                                              std::string_view key) {
  // A bytes payload has no keys, so any required member fails with a message naming the bytes
  // payload.
  const auto* json = std::get_if<nlohmann::json>(&payload);
  if (json == nullptr) {
    return invalid_args(command, key,
                        "command " + std::string(command) + " expected a value for key " + std::string(key) +
                            " but the IPC call used a bytes payload");
  }
  if (json->is_object()) {
    if (const auto found = json->find(key); found != json->end()) return &*found;
  }
  // JSON that is not an object is reported as missing the key, just like an object without it.
  return invalid_args(command, key, "command " + std::string(command) + " missing required key " + std::string(key));
}

}  // namespace

Result<OpenUrlArgs> read_open_url_args(const BridgePayload& payload) {
  constexpr std::string_view command = "open_url";
  Result<const nlohmann::json*> url = required_member(payload, command, "url");
  if (!url) return std::unexpected(std::move(url.error()));
  // The URL's content is not checked here; any string, even an empty one, passes.
  if (!(*url)->is_string()) return wrong_type(command, "url", **url, "a string");

  OpenUrlArgs args{(*url)->get<std::string>(), std::nullopt};
  // Reaching here means the payload is a JSON object.
  const nlohmann::json& object = std::get<nlohmann::json>(payload);
  // An absent `with` and an explicit null both leave it empty; any other non-string is refused.
  if (const auto with = object.find("with"); with != object.end() && !with->is_null()) {
    if (!with->is_string()) return wrong_type(command, "with", *with, "a string");
    args.with = with->get<std::string>();
  }
  return args;
}

Result<std::vector<std::string>> read_reveal_item_in_dir_args(const BridgePayload& payload) {
  constexpr std::string_view command = "reveal_item_in_dir";
  Result<const nlohmann::json*> paths = required_member(payload, command, "paths");
  if (!paths) return std::unexpected(std::move(paths.error()));
  if (!(*paths)->is_array()) return wrong_type(command, "paths", **paths, "a sequence");

  std::vector<std::string> read;
  read.reserve((*paths)->size());
  // The first non-string element fails the whole read, and its type is what the message describes;
  // an empty array yields an empty list.
  for (const nlohmann::json& path : **paths) {
    if (!path.is_string()) return wrong_type(command, "paths", path, "a path string");
    read.push_back(path.get<std::string>());
  }
  return read;
}

}  // namespace nuvro
