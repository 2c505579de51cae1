/*
 * Admits only the touch sequence that began while none was active, until it ends or is cancelled;
 * other sequences are refused.
 */
#include "window/single_touch_filter.hpp"

namespace nuvro {

bool SingleTouchFilter::admit(Phase phase, std::uintptr_t sequence) {
  if (phase == Phase::begin && !active_) active_ = sequence;
  if (active_ != sequence) return false;
  if (phase == Phase::end || phase == Phase::cancel) active_.reset();
  return true;
}

}  // namespace nuvro
