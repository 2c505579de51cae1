/*
 * Tests LargeAnswerQueue, which stores answers under rising 32-bit numbers that wrap to 0 and
 * hands each out once. An answer goes only to a fetch from the exact origin it was stored for. The
 * opaque origin "null" and an empty origin match nothing, not even themselves.
 */
#include "bridge/large_answer_queue.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

constexpr std::string_view page = "nuvro://localhost";

TEST(LargeAnswerQueue, EachAnswerIsHandedOutOnceUnderItsNumber) {
  LargeAnswerQueue queue;
  // Numbers start at 0 by default and rise by one with each store.
  EXPECT_EQ(queue.store(BridgeAnswer::json("[1]"), std::string(page)), 0u);
  EXPECT_EQ(queue.store(BridgeAnswer::bytes("raw"), std::string(page)), 1u);
  EXPECT_EQ(queue.take(1, page), BridgeAnswer::bytes("raw"));
  // A take removes the answer, so a second take of the same number finds nothing, as does a number
  // never handed out.
  EXPECT_EQ(queue.take(1, page), std::nullopt);
  EXPECT_EQ(queue.take(0, page), BridgeAnswer::json("[1]"));
  EXPECT_EQ(queue.take(2, page), std::nullopt);
}

TEST(LargeAnswerQueue, NumbersWrapAfterTheLargest) {
  // The constructor argument sets the first number, so the wrap is reached within two stores.
  LargeAnswerQueue queue(UINT32_MAX);
  EXPECT_EQ(queue.store(BridgeAnswer::json("1"), std::string(page)), UINT32_MAX);
  // UINT32_MAX + 1 wraps to 0.
  EXPECT_EQ(queue.store(BridgeAnswer::json("2"), std::string(page)), 0u);
  EXPECT_EQ(queue.take(UINT32_MAX, page), BridgeAnswer::json("1"));
}

TEST(LargeAnswerQueue, AnAnswerGoesOnlyToTheOriginItWasKeptFor) {
  // Origins are compared whole, as the engine writes them: scheme, host and port.
  const std::initializer_list<std::string_view> others{
      "http://127.0.0.1:8080", "nuvro://localhost:80", "NUVRO://localhost", "nuvro://localhost/",
      "http://localhost",      "ipc://localhost",      "nuvro://localhost.", ""};
  LargeAnswerQueue queue;
  const std::uint32_t id = queue.store(BridgeAnswer::json("[2]"), std::string(page));
  // Each mismatch returns nullopt and leaves the answer stored.
  for (std::string_view other : others) EXPECT_EQ(queue.take(id, other), std::nullopt) << other;
  EXPECT_EQ(queue.take(id, page), BridgeAnswer::json("[2]")) << "the refused fetches left it in place";
}

TEST(LargeAnswerQueue, AnOpaqueOriginNamesNoOne) {
  LargeAnswerQueue queue;
  const std::uint32_t opaque = queue.store(BridgeAnswer::json("[3]"), "null");
  const std::uint32_t unknown = queue.store(BridgeAnswer::json("[4]"), "");
  // Even an exact match of "null" or "" is refused.
  EXPECT_EQ(queue.take(opaque, "null"), std::nullopt);
  EXPECT_EQ(queue.take(unknown, ""), std::nullopt);
}

}  // namespace
}  // namespace nuvro
