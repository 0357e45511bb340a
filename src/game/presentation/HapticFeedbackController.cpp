// The vibration service, for now the record of the pulses asked for.
#include "game/presentation/HapticFeedbackController.h"

#include <memory>

#include "engine/core/StaticRegistry.h"

namespace {
std::unique_ptr<HapticFeedbackController> g_instance;
}

ENGINE_STATIC_RESET(HapticFeedbackController_Instances, [] { g_instance.reset(); });

HapticFeedbackController& HapticFeedbackController::Instances() {
  if (!g_instance) g_instance = std::make_unique<HapticFeedbackController>();
  return *g_instance;
}

void HapticFeedbackController::AndroidHapticFeedbacks(AndroidFeedbackType androidFeedbackType) {
  auto kind = static_cast<std::int32_t>(androidFeedbackType);
  if (kind < 0 || kind > static_cast<std::int32_t>(AndroidFeedbackType::Failure)) return;
  pulses_.push_back(androidFeedbackType);
  if (pulses_.size() > kHistoryLimit) pulses_.pop_front();
  ++pulseCount_;
}
