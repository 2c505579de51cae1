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

// Resolvers waiting for a worker; closed once every call has been queued.
class WorkQueue {
 public:
  void push(BridgeResolver resolver) {
    {
      const std::scoped_lock held(mutex_);
      queue_.push_back(std::move(resolver));
    }
    ready_.notify_one();
  }
  void close() {
    {
      const std::scoped_lock held(mutex_);
      closed_ = true;
    }
    ready_.notify_all();
  }
  std::optional<BridgeResolver> pop() {
    std::unique_lock held(mutex_);
    ready_.wait(held, [this] { return closed_ || !queue_.empty(); });
    if (queue_.empty()) return std::nullopt;
    BridgeResolver resolver = std::move(queue_.front());
    queue_.pop_front();
    return resolver;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<BridgeResolver> queue_;
  bool closed_ = false;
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
    workers.emplace_back([&] {
      while (auto resolver = work.pop()) {
        if (resolver->resolve_json(std::to_string(resolver->callback()))) ++winning_answers;
      }
    });
  }

  for (std::uint32_t callback = 0; callback < calls; ++callback) {
    harness.dispatch(DispatchHarness::call("plugin:opener|open_url", nlohmann::json::object(), callback * 2));
  }
  ASSERT_TRUE(harness.main_thread().run_until([&] { return harness.answer_count() >= calls; }));
  work.close();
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
