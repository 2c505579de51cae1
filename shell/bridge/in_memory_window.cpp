/*
 * A test window that keeps its state and drag count in memory. Every accessor takes the base
 * class's window lock. A lookup closure answers from a fixed map of labelled windows.
 */
#include "bridge/in_memory_window.hpp"

#include <utility>

namespace nuvro {

InMemoryWindow::InMemoryWindow(std::string label, WindowState state)
    : WindowHandle(std::move(label)), state_(std::move(state)) {}

WindowState InMemoryWindow::state() const {
  const std::scoped_lock held(window_lock());
  return state_;
}

Result<void> InMemoryWindow::toggle_maximize() {
  const std::scoped_lock held(window_lock());
  state_.maximized = !state_.maximized;
  return {};
}

Result<void> InMemoryWindow::start_dragging() {
  const std::scoped_lock held(window_lock());
  ++drags_started_;
  return {};
}

void InMemoryWindow::set_state(WindowState state) {
  const std::scoped_lock held(window_lock());
  state_ = std::move(state);
}

int InMemoryWindow::drags_started() const {
  const std::scoped_lock held(window_lock());
  return drags_started_;
}

WindowLookup lookup_in(std::map<std::string, std::shared_ptr<WindowHandle>, std::less<>> windows) {
  // The map is moved into the closure, so the lookup sees none of the caller's later changes.
  // std::less<> lets find take the string_view directly, and an unknown label yields nullptr.
  return [windows = std::move(windows)](std::string_view label) -> std::shared_ptr<WindowHandle> {
    const auto found = windows.find(label);
    return found == windows.end() ? nullptr : found->second;
  };
}

}  // namespace nuvro
