#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "bridge/main_thread.hpp"

namespace nuvro::testing_support {

// The test's own thread stands in for the main thread: posted work waits in a queue
// until the test runs it.
class QueuedMainThread final : public MainThread {
 public:
  bool is_current() const override { return std::this_thread::get_id() == owner_; }

  void post(std::function<void()> work) const override {
    {
      const std::scoped_lock held(mutex_);
      queue_.push_back(std::move(work));
    }
    posted_.notify_one();
  }

  // Runs what is queued now and returns how much that was.
  std::size_t run_pending() const {
    std::deque<std::function<void()>> ready;
    {
      const std::scoped_lock held(mutex_);
      ready.swap(queue_);
    }
    for (auto& work : ready) work();
    return ready.size();
  }

  // Runs posted work as it comes until `done` holds; false when nothing came for a
  // whole minute (a hung test rather than a slow one).
  bool run_until(const std::function<bool()>& done) const {
    while (!done()) {
      std::unique_lock held(mutex_);
      if (!posted_.wait_for(held, std::chrono::minutes(1), [this] { return !queue_.empty(); })) return false;
      held.unlock();
      run_pending();
    }
    return true;
  }

 private:
  std::thread::id owner_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  mutable std::condition_variable posted_;
  mutable std::deque<std::function<void()>> queue_;
};

}  // namespace nuvro::testing_support
