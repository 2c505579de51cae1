#pragma once

#include <map>
#include <memory>
#include <string>

#include "bridge/window_handle.hpp"

namespace nuvro {

// A window without a screen, for tests of whatever talks to windows: its state is what
// the test sets, toggling the maximised state flips it, and drags are counted.
class InMemoryWindow final : public WindowHandle {
 public:
  explicit InMemoryWindow(std::string label, WindowState state = {});

  WindowState state() const override;
  Result<void> toggle_maximize() override;
  Result<void> start_dragging() override;

  void set_state(WindowState state);
  int drags_started() const;

 private:
  WindowState state_;
  int drags_started_ = 0;
};

// A lookup over a fixed set of windows by label.
WindowLookup lookup_in(std::map<std::string, std::shared_ptr<WindowHandle>, std::less<>> windows);

}  // namespace nuvro
