/*
 * Checks that a resolver delivers at most one answer, shared among its copies and across threads,
 * and that an error answer is carried as a JSON string.
 */
#include "bridge/bridge_resolver.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace nuvro {
namespace {

TEST(BridgeResolver, FirstAnswerWinsAcrossCopies) {
  std::vector<BridgeAnswer> delivered;
  const BridgeResolver resolver("greet", 1, 2, [&](BridgeAnswer a) { delivered.push_back(a); });
  const BridgeResolver copy = resolver;
  EXPECT_TRUE(copy.resolve_json("\"first\""));
  // The copy already answered, so the original's reject returns false and delivers nothing.
  EXPECT_FALSE(resolver.reject("second"));
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0], BridgeAnswer::json("\"first\""));
}

TEST(BridgeResolver, ExactlyOneOfManyThreadsDelivers) {
  std::atomic<int> deliveries = 0;
  const BridgeResolver resolver("x", 1, 2, [&](BridgeAnswer) { ++deliveries; });
  std::vector<std::jthread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&] { resolver.resolve_json("1"); });
  // Clearing the vector joins every jthread, so all eight attempts finish before the count is
  // read.
  threads.clear();
  EXPECT_EQ(deliveries, 1);
}

TEST(BridgeAnswer, ErrorIsAJsonString) {
  // The message is JSON-encoded, so its inner quotes come back escaped.
  EXPECT_EQ(BridgeAnswer::error("plugin \"x\" not found").body, R"("plugin \"x\" not found")");
}

}  // namespace
}  // namespace nuvro
