/*
 * Tests for fetch_large_answer, which serves the channel fetch command from answers kept earlier.
 * The fixture's lookup removes an answer when it finds one, so each kept answer is handed out only
 * once. It starts with a bytes answer under 7 and a JSON one under 8.
 */
#include "bridge/transport/fetch_large_answer.hpp"

#include <gtest/gtest.h>

#include <map>

namespace nuvro {
namespace {

class FetchLargeAnswer : public testing::Test {
 protected:
  BridgeAnswer fetch(std::optional<std::string> channel_id) {
    BridgeCall call;
    call.cmd = channel_fetch_command;
    // Without this header the call names no channel.
    if (channel_id) call.headers["nuvro-channel-id"] = *channel_id;
    return fetch_large_answer(call, [this](std::uint32_t id) -> std::optional<BridgeAnswer> {
      const auto found = stored_.find(id);
      if (found == stored_.end()) return std::nullopt;
      BridgeAnswer answer = std::move(found->second);
      stored_.erase(found);
      return answer;
    });
  }

  std::map<std::uint32_t, BridgeAnswer> stored_{{7, BridgeAnswer::bytes("\x01\x02")},
                                                {8, BridgeAnswer::json("[1,2]")}};
};

TEST_F(FetchLargeAnswer, HandsOutEachAnswerOnce) {
  EXPECT_EQ(fetch("7"), BridgeAnswer::bytes("\x01\x02"));
  // The second fetch finds nothing, because the first took the answer out.
  EXPECT_EQ(fetch("7"), BridgeAnswer::error("data not found"));
  // A leading plus sign is accepted, so "+8" reads as channel 8.
  EXPECT_EQ(fetch("+8"), BridgeAnswer::json("[1,2]"));
}

TEST_F(FetchLargeAnswer, NeedsANumberInTheHeader) {
  // An absent header, a word, a negative number and 2^32, one past the 32-bit range, all give the
  // same error.
  for (const auto& id : {std::optional<std::string>{}, std::optional<std::string>{"seven"},
                         std::optional<std::string>{"-7"}, std::optional<std::string>{"4294967296"}})
    EXPECT_EQ(fetch(id), BridgeAnswer::error("missing channel id header")) << id.value_or("<none>");
  // None of the refused ids removed a kept answer.
  EXPECT_EQ(stored_.size(), 2u);
}

}  // namespace
}  // namespace nuvro
