// The frame time the game runs with: the time measured since the last frame, clamped so that a
// stall (a window drag, a debugger, a slow disk) does not fire a minute of timers at once. The
// first frame after a start or a resume takes one display interval.
#pragma once

#include <cstdint>

namespace app {

class FrameClock {
 public:
  static constexpr float kMaxStep = 0.1f;

  explicit FrameClock(double countsPerSecond, float nominalStep = 1.0f / 60)
      : countsPerSecond_(countsPerSecond), nominal_(nominalStep) {}

  // The step for a frame starting at `now` (in counter units).
  float Tick(std::uint64_t now);
  // Forgets the last frame (after a pause), so the gap is not counted.
  void Reset() { started_ = false; }
  float nominalStep() const { return nominal_; }
  void SetNominalStep(float step) { nominal_ = step; }

 private:
  double countsPerSecond_;
  float nominal_;
  std::uint64_t last_ = 0;
  bool started_ = false;
};

}  // namespace app
