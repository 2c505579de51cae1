// The argument reader and the program's `greet`. An input is a command name, a line
// break, then the payload: JSON text, or raw bytes when it does not read as JSON.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/handle_app_command.hpp"
#include "bridge/read_arg.hpp"
#include "fuzz/bridge_fixture.hpp"

namespace {

using halvik::fuzz::require;

// Returns null for a bytes payload, for JSON that is not an object, and for an absent key.
const nlohmann::json* argument(const nuvro::BridgeCall& call, std::string_view key) {
  const auto* payload = std::get_if<nlohmann::json>(&call.payload);
  if (payload == nullptr || !payload->is_object()) return nullptr;
  const auto found = payload->find(key);
  return found == payload->end() ? nullptr : &*found;
}

template <class T>
void check_failure(const nuvro::Result<T>& read, std::string_view key, std::string_view command) {
  require(!read.has_value(), "an argument that does not fit is refused", key);
  // For key "count" and command "fuzz" the message must start with "invalid args `count` for
  // command `fuzz`: ".
  const std::string prefix = "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: ";
  require(read.error().message.starts_with(prefix), "a refusal names the argument and the command",
          read.error().message);
}

// Takes the call by value because LLVMFuzzerTestOneInput moves it in after check_reader has used
// it.
void check_greet(nuvro::BridgeCall call) {
  halvik::fuzz::AnswerCounter counter;
  nuvro::BridgeAnswer answer;
  // Callback id 1 and error id 2; every answer passes through the counter, so a second answer
  // aborts.
  const nuvro::BridgeResolver resolver(call.cmd, 1, 2, [&](nuvro::BridgeAnswer given) {
    counter.count("greet");
    answer = std::move(given);
  });
  const nlohmann::json* name = argument(call, "name");
  const bool taken = halvik::handle_app_command(call, resolver);
  if (call.cmd != "greet") {
    require(!taken && counter.answers() == 0, "only greet is known, and others get no answer", call.cmd);
    return;
  }
  require(taken && counter.answers() == 1, "greet answers exactly once");
  // Parsed without exceptions; a body that is not JSON becomes discarded and fails the is_string
  // check.
  const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
  require(body.is_string(), "greet answers with a JSON string", answer.body);
  if (name != nullptr && name->is_string()) {
    require(answer.ok(), "a name is greeted");
    // For {"name":"Ann"} the body must read "Hello, Ann! This greeting comes from the native
    // side.".
    const std::string expected = "Hello, " + name->get<std::string>() + "! This greeting comes from the native side.";
    require(body.get<std::string>() == expected, "the greeting names the name", answer.body);
  } else {
    // Covers a missing name, a name that is not a string, and a bytes payload.
    require(!answer.ok(), "greet without a name string is refused");
    require(body.get<std::string>().starts_with("invalid args `name` for command `greet`: "),
            "the refusal names the argument", answer.body);
  }
}

void check_reader(const nuvro::BridgeCall& call) {
  const nlohmann::json* count = argument(call, "count");
  const auto read_count = nuvro::read_arg<std::uint32_t>(call, "count", "fuzz");
  // Only an unsigned JSON integer up to 4294967295 reads. Negative numbers, floats, 4294967296 and
  // strings must all be refused.
  if (count != nullptr && count->is_number_unsigned() && count->get<std::uint64_t>() <= UINT32_MAX) {
    require(read_count.has_value() && *read_count == count->get<std::uint64_t>(), "a u32 reads as its value");
  } else {
    check_failure(read_count, "count", "fuzz");
  }

  const nlohmann::json* paths = argument(call, "paths");
  const auto read_paths = nuvro::read_arg<std::vector<std::filesystem::path>>(call, "paths", "fuzz");
  // An empty array counts as all strings, so it must read as an empty list.
  bool all_strings = paths != nullptr && paths->is_array();
  if (all_strings)
    for (const auto& item : *paths) all_strings = all_strings && item.is_string();
  if (all_strings) {
    require(read_paths.has_value() && read_paths->size() == paths->size(), "a list of strings reads whole");
  } else {
    check_failure(read_paths, "paths", "fuzz");
  }

  const nlohmann::json* with = argument(call, "with");
  const auto read_with = nuvro::read_arg<std::optional<std::string>>(call, "with", "fuzz");
  // A bytes payload has no named arguments, so even the optional must be refused instead of
  // reading as none.
  const bool bytes = std::holds_alternative<nuvro::BytesPayload>(call.payload);
  // Once a bytes payload and a missing or null value are excluded, with is non-null at the next
  // test; if bytes is true, !bytes stops that test before with is dereferenced.
  if (!bytes && (with == nullptr || with->is_null())) {
    require(read_with.has_value() && !read_with->has_value(), "a missing optional reads as none");
  } else if (!bytes && with->is_string()) {
    require(read_with.has_value() && *read_with == with->get<std::string>(), "an optional string reads as itself");
  } else {
    check_failure(read_with, "with", "fuzz");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  nuvro::BridgeCall call;
  call.cmd = halvik::fuzz::take_line(input);
  // If the rest of the input is not JSON, the call carries it as raw bytes, and every named read
  // must then fail.
  nlohmann::json payload = nlohmann::json::parse(input, nullptr, /*allow_exceptions=*/false);
  if (payload.is_discarded()) {
    call.payload = nuvro::BytesPayload{std::string(input)};
  } else {
    call.payload = std::move(payload);
  }
  // The reader runs first because check_greet receives the call by move.
  check_reader(call);
  check_greet(std::move(call));
  return 0;
}
