#pragma once

#include <functional>

namespace nuvro {

// The thread that owns every window and web view; the event-loop backend implements
// it (queueing work on its main loop), tests with a queue they drain themselves.
class MainThread {
 public:
  virtual ~MainThread() = default;

  virtual bool is_current() const = 0;
  // Runs the work on the main thread later, in the order posted; callable from any thread.
  virtual void post(std::function<void()> work) const = 0;
};

}  // namespace nuvro
