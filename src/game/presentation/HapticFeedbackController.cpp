// The vibration kinds and their playing on the vibrator.
#include "game/presentation/HapticFeedbackController.h"

#include <memory>

#include "engine/core/StaticRegistry.h"
#include "game/presentation/AndroidHapticFeedback.h"

namespace {
// Maps each vibration kind to its durations and hands them to the vibrator, as a one-shot for a
// pulse or a waveform for a pattern. Timings is the single table behind both directions: playing
// reads it, and KindOf searches it to turn durations back into a kind.
std::unique_ptr<HapticFeedbackController> g_instance;

// The split relies on the enum's order: kinds below Notify are pulses, and those from Notify to
// Failure are patterns. A kind added after Failure would be ignored until kLastKind moves.
constexpr std::int32_t kFirstPattern = static_cast<std::int32_t>(AndroidFeedbackType::Notify);
constexpr std::int32_t kLastKind = static_cast<std::int32_t>(AndroidFeedbackType::Failure);
// Patterns play once.
constexpr std::int32_t kNoRepeat = -1;
}  // namespace

ENGINE_STATIC_RESET(HapticFeedbackController_Instances, [] { g_instance.reset(); });

HapticFeedbackController& HapticFeedbackController::Instances() {
  if (!g_instance) g_instance = std::make_unique<HapticFeedbackController>();
  return *g_instance;
}

std::vector<std::int64_t> HapticFeedbackController::Timings(AndroidFeedbackType kind) {
  switch (kind) {
    case AndroidFeedbackType::VeryStrong:
      return {16};
    case AndroidFeedbackType::Strong:
      return {12};
    case AndroidFeedbackType::Mid:
      return {8};
    case AndroidFeedbackType::Weak:
      return {4};
    case AndroidFeedbackType::Notify:
      // Off 0, on 10, off 150, on 10: two short buzzes over 170 ms.
      return {0, 10, 150, 10};
    case AndroidFeedbackType::Success:
      return {0, 10, 120, 15};
    case AndroidFeedbackType::Failure:
      return {0, 10, 70, 10, 70, 15, 70, 7};
  }
  return {};
}

std::optional<AndroidFeedbackType> HapticFeedbackController::KindOf(
    const std::vector<std::int64_t>& timings, bool waveform) {
  for (std::int32_t k = 0; k <= kLastKind; ++k) {
    auto kind = static_cast<AndroidFeedbackType>(k);
    // The flag must agree as well as the durations: {16} is VeryStrong as a pulse but matches
    // nothing as a waveform.
    if ((k >= kFirstPattern) == waveform && Timings(kind) == timings) return kind;
  }
  return std::nullopt;
}

void HapticFeedbackController::AndroidHapticFeedbacks(AndroidFeedbackType androidFeedbackType) {
  auto kind = static_cast<std::int32_t>(androidFeedbackType);
  // Rejected before it is recorded, and before front() below could meet the empty list that
  // Timings gives for an unknown kind.
  if (kind < 0 || kind > kLastKind) return;
  pulses_.push_back(androidFeedbackType);
  if (pulses_.size() > kHistoryLimit) pulses_.pop_front();
  ++pulseCount_;
  const std::vector<std::int64_t> timings = Timings(androidFeedbackType);
  if (kind < kFirstPattern) {
    AndroidHapticFeedback::CreateOneShot(timings.front());
  } else {
    AndroidHapticFeedback::CreateWaveform(timings, kNoRepeat);
  }
}

void HapticFeedbackController::IOSHapticFeedbacks(int /*iosFeedbackType*/) {}
