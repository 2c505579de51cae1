#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "bridge/handle_app_command.hpp"
#include "bridge/tests/dispatch_harness.hpp"

namespace nuvro {
namespace {

using testing_support::DispatchHarness;
using testing_support::FunctionPlugin;

// Resolvers waiting for a worker. A worker stops when its thread is asked to, so that
// a failed assertion ends the test instead of leaving workers waiting.
class WorkQueue {
 public:
  void push(BridgeResolver resolver) {
    {
      const std::scoped_lock held(mutex_);
      queue_.push_back(std::move(resolver));
    }
    ready_.notify_one();
  }
  std::optional<BridgeResolver> pop(std::stop_token stop) {
    std::unique_lock held(mutex_);
    if (!ready_.wait(held, stop, [this] { return !queue_.empty(); })) return std::nullopt;
    BridgeResolver resolver = std::move(queue_.front());
    queue_.pop_front();
    return resolver;
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any ready_;
  std::deque<BridgeResolver> queue_;
};

TEST(DispatchLoad, TenThousandCallsAnsweredFromRacingWorkersArriveOnceEachOnTheMainThread) {
  constexpr std::uint32_t calls = 10'000;
  WorkQueue work;
  // Each call is queued twice, so two workers race to answer it.
  DispatchHarness harness(
      halvik::handle_app_command,
      {std::make_shared<FunctionPlugin>("opener", [&](std::string_view, BridgeCall&, const BridgeResolver& resolver) {
        work.push(resolver);
        work.push(resolver);
        return true;
      })});

  std::atomic<std::uint32_t> winning_answers = 0;
  std::vector<std::jthread> workers;
  for (int i = 0; i < 6; ++i) {
    workers.emplace_back([&](std::stop_token stop) {
      while (auto resolver = work.pop(stop)) {
        if (resolver->resolve_json(std::to_string(resolver->callback()))) ++winning_answers;
      }
    });
  }

  for (std::uint32_t callback = 0; callback < calls; ++callback) {
    harness.dispatch(DispatchHarness::call("plugin:opener|open_url", nlohmann::json::object(), callback * 2));
  }
  ASSERT_TRUE(harness.main_thread().run_until([&] { return harness.answer_count() >= calls; }));
  // Whatever is still queued is the second, losing answer of a call.
  workers.clear();
  harness.main_thread().run_pending();

  EXPECT_EQ(winning_answers, calls);
  std::map<std::uint32_t, int> per_call;
  for (const auto& delivered : harness.answers()) {
    ++per_call[delivered.callback];
    EXPECT_EQ(delivered.answer, BridgeAnswer::json(std::to_string(delivered.callback)));
    EXPECT_EQ(delivered.thread, std::this_thread::get_id());
  }
  EXPECT_EQ(per_call.size(), calls);
  for (const auto& [callback, count] : per_call) EXPECT_EQ(count, 1) << callback;
}

}  // namespace
}  // namespace nuvro
