#include "bridge/large_answer_queue.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

TEST(LargeAnswerQueue, EachAnswerIsHandedOutOnceUnderItsNumber) {
  LargeAnswerQueue queue;
  EXPECT_EQ(queue.store(BridgeAnswer::json("[1]")), 0u);
  EXPECT_EQ(queue.store(BridgeAnswer::bytes("raw")), 1u);
  EXPECT_EQ(queue.take(1), BridgeAnswer::bytes("raw"));
  EXPECT_EQ(queue.take(1), std::nullopt);
  EXPECT_EQ(queue.take(0), BridgeAnswer::json("[1]"));
  EXPECT_EQ(queue.take(2), std::nullopt);
}

TEST(LargeAnswerQueue, NumbersWrapAfterTheLargest) {
  LargeAnswerQueue queue(UINT32_MAX);
  EXPECT_EQ(queue.store(BridgeAnswer::json("1")), UINT32_MAX);
  EXPECT_EQ(queue.store(BridgeAnswer::json("2")), 0u);
  EXPECT_EQ(queue.take(UINT32_MAX), BridgeAnswer::json("1"));
}

}  // namespace
}  // namespace nuvro
