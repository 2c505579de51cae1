/*
 * Tests the channel plug-in's fetch. Answers stored in a web view's queue are handed out once
 * each, found by the number in the Nuvro-Channel-Id header. Bad headers, other web views and other
 * origins are refused.
 */
#include "bridge/plugins/channel_plugin.hpp"

#include <gtest/gtest.h>

#include "bridge/plugins/tests/call_plugin.hpp"

namespace nuvro {
namespace {

using testing_support::call_plugin;

class ChannelPluginTest : public testing::Test {
 protected:
  // Only web view "main" has a queue.
  std::shared_ptr<LargeAnswerQueue> main_queue = std::make_shared<LargeAnswerQueue>();
  // The lookup returns nullptr for any other web view. That is how the "other" case gets "data not
  // found".
  ChannelPlugin channel{[this](std::string_view webview) { return webview == "main" ? main_queue : nullptr; }};

  // Fetch sends a null payload; the number travels only in the headers.
  std::optional<BridgeAnswer> fetch(std::map<std::string, std::string> headers, std::string webview = "main",
                                    std::string origin = std::string(page)) {
    return call_plugin(channel, "fetch", nullptr, std::move(headers), std::move(webview), std::move(origin)).answer;
  }
  // Each stored answer is tagged with the page origin, and store returns the number to fetch it
  // by.
  std::uint32_t store(BridgeAnswer answer) { return main_queue->store(std::move(answer), std::string(page)); }

  static constexpr std::string_view page = "nuvro://localhost";
};

TEST_F(ChannelPluginTest, HandsOutEachStoredAnswerOnceAsItWasStored) {
  // A 9000-character body stands for a large answer.
  const std::string large(9000, 'x');
  const std::uint32_t json_id = store(BridgeAnswer::json("[\"" + large + "\"]"));
  // The length-taking constructor keeps the embedded NUL bytes that a plain C string would cut
  // short.
  const std::uint32_t bytes_id = store(BridgeAnswer::bytes(std::string("\0\1\2", 3)));

  // The bytes answer is fetched before the JSON one, so fetching does not follow the order of
  // storing.
  EXPECT_EQ(fetch({{"Nuvro-Channel-Id", std::to_string(bytes_id)}}), BridgeAnswer::bytes(std::string("\0\1\2", 3)));
  // Header names in any case, and a plus sign.
  EXPECT_EQ(fetch({{"nuvro-channel-id", "+" + std::to_string(json_id)}}), BridgeAnswer::json("[\"" + large + "\"]"));
  // A second fetch of the same number gets "data not found", because the answer was handed out
  // once already.
  EXPECT_EQ(fetch({{"Nuvro-Channel-Id", std::to_string(json_id)}}), BridgeAnswer::error("data not found"));
}

TEST_F(ChannelPluginTest, RefusesMissingOrBadNumbersAndOtherWebViewsAnswers) {
  const std::uint32_t id = store(BridgeAnswer::json("{}"));
  // No header, an empty value, a word, a negative number, 4294967296 (one past the u32 range) and
  // a wrongly named header all get the same error.
  for (const auto& headers : std::initializer_list<std::map<std::string, std::string>>{
           {}, {{"Nuvro-Channel-Id", ""}}, {{"Nuvro-Channel-Id", "seven"}}, {{"Nuvro-Channel-Id", "-1"}},
           {{"Nuvro-Channel-Id", "4294967296"}}, {{"Nuvro-Channel", "0"}}}) {
    EXPECT_EQ(fetch(headers), BridgeAnswer::error("missing channel id header"));
  }
  // The refusal for another web view leaves the answer in place; the next line still gets it.
  EXPECT_EQ(fetch({{"Nuvro-Channel-Id", std::to_string(id)}}, "other"), BridgeAnswer::error("data not found"));
  EXPECT_EQ(fetch({{"Nuvro-Channel-Id", std::to_string(id)}}), BridgeAnswer::json("{}"));
}

TEST_F(ChannelPluginTest, AnotherOriginHearsDataNotFoundAndTheAnswerStays) {
  const std::uint32_t id = store(BridgeAnswer::json("[\"for the page\"]"));
  const std::map<std::string, std::string> headers{{"Nuvro-Channel-Id", std::to_string(id)}};
  // id + 1 was never stored, which gives the text for an unknown number.
  const BridgeAnswer unknown = *fetch({{"Nuvro-Channel-Id", std::to_string(id + 1)}});
  EXPECT_EQ(unknown, BridgeAnswer::error("data not found"));
  // None of these origins equals the page origin the answer was stored with; "null" and the empty
  // string are included.
  for (std::string origin : {"http://127.0.0.1:8080", "null", ""})
    EXPECT_EQ(fetch(headers, "main", origin), unknown) << "the same text as for an unknown number: " << origin;
  EXPECT_EQ(fetch(headers), BridgeAnswer::json("[\"for the page\"]"));
}

TEST_F(ChannelPluginTest, TakesOnlyFetch) {
  // "Fetch" in the wrong case, another command name and an empty name are all declined.
  for (std::string_view other : {"Fetch", "store", ""}) EXPECT_FALSE(call_plugin(channel, other).taken) << other;
}

}  // namespace
}  // namespace nuvro
