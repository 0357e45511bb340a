// Short vibrations of named strengths: the single pulses from VeryStrong (16 ms) to Weak
// (4 ms) and the patterns of Notify, Success and Failure, played on the phone's vibrator
// (AndroidHapticFeedback). It does not read the player's vibration setting: the callers do
// where it applies.
//
// It also keeps the record of the kinds asked for, so the game's tests can see what the player
// would have felt without a vibrator to hand.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "game/presentation/AndroidFeedbackType.h"

class HapticFeedbackController {
 public:
  // How many pulses the record keeps (the newest); pulseCount() counts them all.
  static constexpr std::size_t kHistoryLimit = 1000;

  // The single controller, made on first use (and again after a static reset).
  static HapticFeedbackController& Instances();

  // One vibration of `androidFeedbackType`; a value outside the kinds does nothing.
  void AndroidHapticFeedbacks(AndroidFeedbackType androidFeedbackType);
  // The other phone platform's haptics: this game has none there, so it does nothing.
  void IOSHapticFeedbacks(int iosFeedbackType);

  // The vibration of a kind: for the pulses their one length in ms, for the patterns the off
  // and on durations starting with off; empty for a value outside the kinds.
  static std::vector<std::int64_t> Timings(AndroidFeedbackType kind);
  // The kind that vibrates so (a pulse of that length, or a pattern), if any.
  static std::optional<AndroidFeedbackType> KindOf(const std::vector<std::int64_t>& timings,
                                                   bool waveform);

  const std::deque<AndroidFeedbackType>& pulses() const { return pulses_; }
  std::int64_t pulseCount() const { return pulseCount_; }

 private:
  std::deque<AndroidFeedbackType> pulses_;
  std::int64_t pulseCount_ = 0;
};
