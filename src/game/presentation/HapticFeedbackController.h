// Short vibrations of named strengths. It does not read the player's vibration setting: the
// callers do where it applies. This first version records each pulse asked for, so the game
// and its tests can see them; driving the phone's vibrator comes with the sound and vibration
// work.
#pragma once

#include <cstdint>
#include <deque>

#include "game/presentation/AndroidFeedbackType.h"

class HapticFeedbackController {
 public:
  // How many pulses the record keeps (the newest); pulseCount() counts them all.
  static constexpr std::size_t kHistoryLimit = 1000;

  // The single controller, made on first use (and again after a static reset).
  static HapticFeedbackController& Instances();

  // One vibration of `androidFeedbackType`; a value outside the kinds does nothing.
  void AndroidHapticFeedbacks(AndroidFeedbackType androidFeedbackType);

  const std::deque<AndroidFeedbackType>& pulses() const { return pulses_; }
  std::int64_t pulseCount() const { return pulseCount_; }

 private:
  std::deque<AndroidFeedbackType> pulses_;
  std::int64_t pulseCount_ = 0;
};
