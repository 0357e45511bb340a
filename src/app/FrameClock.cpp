// Measured, clamped frame steps.
#include "app/FrameClock.h"

#include <algorithm>

namespace app {

// Turns counter readings into seconds; a first or backward reading gives nominal_, since the
// unsigned difference would otherwise wrap.
float FrameClock::Tick(std::uint64_t now) {
  if (!started_ || now < last_) {
    started_ = true;
    last_ = now;
    return nominal_;
  }
  double seconds = static_cast<double>(now - last_) / countsPerSecond_;
  last_ = now;
  return std::clamp(static_cast<float>(seconds), 0.0f, kMaxStep);
}

}  // namespace app
