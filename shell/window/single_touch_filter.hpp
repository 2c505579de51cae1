#pragma once

#include <cstdint>
#include <optional>

namespace nuvro {

// Lets one touch point at a time through to the web view, so no two-finger gesture (pinch
// zoom) can begin while single taps and drags still work.
class SingleTouchFilter {
 public:
  enum class Phase { begin, update, end, cancel };

  // True when the event of this touch sequence may reach the web view.
  bool admit(Phase phase, std::uintptr_t sequence);

 private:
  std::optional<std::uintptr_t> active_;
};

}  // namespace nuvro
