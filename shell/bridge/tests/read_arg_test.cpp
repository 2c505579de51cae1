/*
 * Tests read_arg, which reads one named argument of a call's payload into a C++ type. The tests
 * check the error text for each kind of mismatch, the missing-key and bytes-payload failures, and
 * the values read on success. Every expected failure starts with the same prefix naming the key
 * and the command.
 */
#include "bridge/read_arg.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace nuvro {
namespace {

// Only the payload is set and the other fields keep their defaults, so each test changes the
// payload alone.
BridgeCall with_payload(BridgePayload payload) {
  BridgeCall call;
  call.payload = std::move(payload);
  return call;
}

// Stores the value under key "x" of command "cmd" and returns the failure message, or "(read)" on
// success, so an unexpected success shows as a readable mismatch instead of calling error() on a
// value.
template <class T>
std::string error_of(const nlohmann::json& value) {
  const auto read = read_arg<T>(with_payload(nlohmann::json{{"x", value}}), "x", "cmd");
  return read ? "(read)" : read.error().message;
}

// Formed from the key "x" and the command "cmd" that error_of and the other tests use.
constexpr std::string_view prefix = "invalid args `x` for command `cmd`: ";

// One target type meets every JSON kind. Floats keep a ".0" and are written without an exponent,
// so 1e21 reads as 1000000000000000000000.0. The unsigned 64-bit maximum stays exact.
TEST(ReadArg, NamesWhatWasFoundInTheJsonReadersWords) {
  const struct {
    nlohmann::json found;
    std::string_view reason;
  } cases[] = {
      {nullptr, "invalid type: null, expected a borrowed string"},
      {true, "invalid type: boolean `true`, expected a borrowed string"},
      {false, "invalid type: boolean `false`, expected a borrowed string"},
      {5, "invalid type: integer `5`, expected a borrowed string"},
      {-5, "invalid type: integer `-5`, expected a borrowed string"},
      {18446744073709551615ull, "invalid type: integer `18446744073709551615`, expected a borrowed string"},
      {1.5, "invalid type: floating point `1.5`, expected a borrowed string"},
      {5.0, "invalid type: floating point `5.0`, expected a borrowed string"},
      {-0.0, "invalid type: floating point `-0.0`, expected a borrowed string"},
      {1e21, "invalid type: floating point `1000000000000000000000.0`, expected a borrowed string"},
      {1e-7, "invalid type: floating point `0.0000001`, expected a borrowed string"},
      {nlohmann::json::array({1}), "invalid type: sequence, expected a borrowed string"},
      {nlohmann::json::object(), "invalid type: map, expected a borrowed string"},
  };
  // The dump after << names the failing case, which the loop would otherwise not show.
  for (const auto& c : cases) {
    EXPECT_EQ(error_of<std::string_view>(c.found), std::string(prefix) + std::string(c.reason)) << c.found.dump();
  }
}

// Each target type names its own expectation. Sequence elements are checked one by one, so the 2
// in ["/a", 2] fails as a path. A u32 out of range is an "invalid value", not an "invalid type".
// An optional reports its inner type's expectation for a wrong non-null value.
TEST(ReadArg, EachTypeSaysWhatItExpected) {
  const struct {
    std::string actual;
    std::string_view reason;
  } cases[] = {
      {error_of<std::string>(1), "invalid type: integer `1`, expected a string"},
      {error_of<std::filesystem::path>(nullptr), "invalid type: null, expected a path string"},
      {error_of<std::vector<std::filesystem::path>>("a\"b\n"),
       "invalid type: string \"a\\\"b\\n\", expected a sequence"},
      {error_of<std::vector<std::filesystem::path>>(nlohmann::json::array({"/a", 2})),
       "invalid type: integer `2`, expected a path string"},
      {error_of<std::uint32_t>(-1), "invalid value: integer `-1`, expected u32"},
      {error_of<std::uint32_t>(4294967296ull), "invalid value: integer `4294967296`, expected u32"},
      {error_of<std::uint32_t>("7"), "invalid type: string \"7\", expected u32"},
      {error_of<std::optional<std::string>>(false), "invalid type: boolean `false`, expected a string"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, std::string(prefix) + std::string(c.reason));
}

// An object without "x" and payloads that are not objects at all (an array, a string) all count as
// a missing required key. A bytes payload fails even for an optional argument, which accepts an
// absent key in a JSON payload.
TEST(ReadArg, MissingKeysAndBytesPayloads) {
  const std::string missing = std::string(prefix) + "command cmd missing required key x";
  for (const nlohmann::json& payload :
       {nlohmann::json::object(), nlohmann::json{{"y", 1}}, nlohmann::json::array({"x"}), nlohmann::json("x")}) {
    const auto read = read_arg<std::string>(with_payload(payload), "x", "cmd");
    ASSERT_FALSE(read) << payload.dump();
    EXPECT_EQ(read.error().message, missing);
  }
  const auto bytes = read_arg<std::optional<std::string>>(with_payload(BytesPayload{"x"}), "x", "cmd");
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().message,
            std::string(prefix) + "command cmd expected a value for key x but the IPC call used a bytes payload");
}

// An empty string still reads. For an optional, null and an absent key both give nullopt. u32
// accepts its maximum 4294967295. nlohmann::json takes the value as it stands.
TEST(ReadArg, ReadsValuesOptionalsAndSequences) {
  const BridgeCall call = with_payload(nlohmann::json{
      {"name", ""}, {"with", nullptr}, {"paths", {"/a", "b c"}}, {"id", 4294967295u}, {"any", {{"k", 1}}}});
  EXPECT_EQ(read_arg<std::string_view>(call, "name", "cmd"), "");
  EXPECT_EQ(read_arg<std::optional<std::string>>(call, "with", "cmd"), std::nullopt);
  EXPECT_EQ(read_arg<std::optional<std::string>>(call, "absent", "cmd"), std::nullopt);
  EXPECT_EQ(read_arg<std::vector<std::filesystem::path>>(call, "paths", "cmd"),
            (std::vector<std::filesystem::path>{"/a", "b c"}));
  EXPECT_EQ(read_arg<std::uint32_t>(call, "id", "cmd"), 4294967295u);
  EXPECT_EQ(read_arg<nlohmann::json>(call, "any", "cmd"), (nlohmann::json{{"k", 1}}));
}

}  // namespace
}  // namespace nuvro
