#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "bridge/window_state.hpp"
#include "common/result.hpp"

namespace nuvro {

// A window as the bridge sees it; the window backend implements it. Everything but
// `label` runs on the main thread.
class WindowHandle {
 public:
  explicit WindowHandle(std::string label) : label_(std::move(label)) {}
  virtual ~WindowHandle() = default;
  WindowHandle(const WindowHandle&) = delete;
  WindowHandle& operator=(const WindowHandle&) = delete;

  // Read under the window's own lock, from any thread. The gate calls it while it
  // holds the capability lock: capability lock first, window lock second.
  std::string label() const {
    const std::scoped_lock held(mutex_);
    return label_;
  }

  virtual WindowState state() const = 0;
  virtual Result<void> toggle_maximize() = 0;
  // Lets the user move the window with the pointer button that is down.
  virtual Result<void> start_dragging() = 0;

 protected:
  // The window's own lock, for the backend's state that other threads read too.
  std::mutex& window_lock() const { return mutex_; }

 private:
  mutable std::mutex mutex_;
  std::string label_;
};

// The open window with that label, or none. Main thread only.
using WindowLookup = std::function<std::shared_ptr<WindowHandle>(std::string_view label)>;

}  // namespace nuvro
