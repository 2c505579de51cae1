/*
 * Checks the two argument readers against the exact error texts they return. Each failure text
 * starts with a prefix naming the argument and the command, followed by the reason. The reason
 * tells apart a bytes payload, a missing key and a value of the wrong kind. Successful reads keep
 * texts and order unchanged and ignore extra keys.
 */
#include "opener/read_opener_args.hpp"

#include <gtest/gtest.h>

#include <string>

namespace nuvro {
namespace {

using nlohmann::json;

// A payload that must fail, and the full message it must fail with.
struct ArgsCase {
  std::string name;
  BridgePayload payload;
  std::string failure;
};

class OpenUrlArgsTest : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(OpenUrlArgsTest, FailsWithTheArgumentText) {
  Result<OpenUrlArgs> args = read_open_url_args(GetParam().payload);
  ASSERT_FALSE(args);
  EXPECT_EQ(args.error().message, GetParam().failure);
}

// Every url failure starts with this text, including a missing key.
constexpr const char* url_prefix = "invalid args `url` for command `open_url`: ";

// A payload that is not an object reads as a missing key, and null is a type error rather than an
// absent value. Numbers are named by kind together with their value, while sequences and maps are
// named by kind alone.
INSTANTIATE_TEST_SUITE_P(
    ReadArgs, OpenUrlArgsTest,
    ::testing::Values(
        ArgsCase{"Bytes", BytesPayload{"abc"},
                 std::string(url_prefix) +
                     "command open_url expected a value for key url but the IPC call used a bytes payload"},
        ArgsCase{"NotAnObject", json::array({"https://halvik.test/"}),
                 std::string(url_prefix) + "command open_url missing required key url"},
        ArgsCase{"Null", json{{"url", nullptr}}, std::string(url_prefix) + "invalid type: null, expected a string"},
        ArgsCase{"Negative", json{{"url", -3}},
                 std::string(url_prefix) + "invalid type: integer `-3`, expected a string"},
        ArgsCase{"Fraction", json{{"url", 2.5}},
                 std::string(url_prefix) + "invalid type: floating point `2.5`, expected a string"},
        ArgsCase{"Sequence", json{{"url", json::array()}},
                 std::string(url_prefix) + "invalid type: sequence, expected a string"},
        ArgsCase{"Map", json{{"url", json::object()}},
                 std::string(url_prefix) + "invalid type: map, expected a string"},
        ArgsCase{"WithMap", json{{"url", "https://halvik.test/"}, {"with", json::object()}},
                 "invalid args `with` for command `open_url`: invalid type: map, expected a string"}),
    [](const auto& info) { return info.param.name; });

// Blanks, upper case and an empty program all survive reading unchanged, and the extra key other
// is ignored.
TEST(ReadArgs, OpenUrlKeepsTheTextsAsTheyCame) {
  Result<OpenUrlArgs> args = read_open_url_args(json{{"url", " HTTPS://x "}, {"with", ""}, {"other", 1}});
  ASSERT_TRUE(args) << args.error().message;
  EXPECT_EQ(args->url, " HTTPS://x ");
  EXPECT_EQ(args->with, "");
}

class RevealArgsTest : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(RevealArgsTest, FailsWithTheArgumentText) {
  Result<std::vector<std::string>> paths = read_reveal_item_in_dir_args(GetParam().payload);
  ASSERT_FALSE(paths);
  EXPECT_EQ(paths.error().message, GetParam().failure);
}

constexpr const char* paths_prefix = "invalid args `paths` for command `reveal_item_in_dir`: ";

// paths must be a sequence of texts. A single text is refused as not a sequence, and a non-text
// element as not a path string.
INSTANTIATE_TEST_SUITE_P(
    ReadArgs, RevealArgsTest,
    ::testing::Values(
        ArgsCase{"Missing", json::object(),
                 std::string(paths_prefix) + "command reveal_item_in_dir missing required key paths"},
        ArgsCase{"Bytes", BytesPayload{},
                 std::string(paths_prefix) +
                     "command reveal_item_in_dir expected a value for key paths but the IPC call used a bytes payload"},
        ArgsCase{"OneText", json{{"paths", "/tmp"}},
                 std::string(paths_prefix) + R"(invalid type: string "/tmp", expected a sequence)"},
        ArgsCase{"ElementNotText", json{{"paths", {"/tmp", false}}},
                 std::string(paths_prefix) + "invalid type: boolean `false`, expected a path string"}),
    [](const auto& info) { return info.param.name; });

TEST(ReadArgs, RevealKeepsThePathsInOrder) {
  // Empty texts are kept as well; a later step, preparing the path, refuses them.
  Result<std::vector<std::string>> paths = read_reveal_item_in_dir_args(json{{"paths", {"b", "", "a"}}});
  ASSERT_TRUE(paths) << paths.error().message;
  EXPECT_EQ(*paths, (std::vector<std::string>{"b", "", "a"}));
}

}  // namespace
}  // namespace nuvro
