// Vibrations on the phone's vibrator through the Java bridge (the desktop stand-in records
// them): the system call each kind makes on an older and a newer system, a device without a
// motor, and a bridge that fails, which costs a warning and nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "engine/platform/PlatformServices.h"
#include "game/presentation/AndroidHapticFeedback.h"
#include "game/presentation/HapticFeedbackController.h"
#include "support/SceneFixture.h"

namespace {

class HapticsTest : public testsupport::SceneFixture {
 protected:
  HapticsTest() { Fresh(); }
  ~HapticsTest() override { engine::PlatformServices::SetJava(nullptr); }

  // A new scene on a new system.
  void Fresh() {
    scene = std::make_unique<engine::Scene>();
    bridge = std::make_unique<engine::DesktopJavaBridge>();
    engine::PlatformServices::SetJava(bridge.get());
  }
  // The vibrator component comes up (enabled) on a system of version `sdk`.
  void Enable(int sdk) {
    bridge->android().sdkInt = sdk;
    scene->CreateObject("Haptics").AddComponent<AndroidHapticFeedback>();
  }
  void Play(AndroidFeedbackType kind) {
    HapticFeedbackController::Instances().AndroidHapticFeedbacks(kind);
  }

  std::unique_ptr<engine::DesktopJavaBridge> bridge;
};

TEST_F(HapticsTest, EachKindMakesTheCallItsSystemHas) {
  struct Case {
    int sdk;
    AndroidFeedbackType kind;
    std::vector<std::int64_t> timings;
    std::vector<std::int32_t> amplitudes;
    bool waveform, effect;
  };
  const Case cases[] = {
      // below 26: the plain calls, no amplitude
      {25, AndroidFeedbackType::Strong, {12}, {}, false, false},
      {25, AndroidFeedbackType::Notify, {0, 10, 150, 10}, {}, true, false},
      // from 26: effects, one-shots at the system's default amplitude
      {26, AndroidFeedbackType::Weak, {4}, {-1}, false, true},
      {30, AndroidFeedbackType::VeryStrong, {16}, {-1}, false, true},
      {30, AndroidFeedbackType::Mid, {8}, {-1}, false, true},
      {30, AndroidFeedbackType::Success, {0, 10, 120, 15}, {}, true, true},
      // four pulses of 10, 10, 15 and 7 ms with 70 ms between them
      {30, AndroidFeedbackType::Failure, {0, 10, 70, 10, 70, 15, 70, 7}, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AndroidFeedbackTypeName(c.kind)) + " on " + std::to_string(c.sdk));
    Fresh();
    Enable(c.sdk);
    Play(c.kind);
    ASSERT_EQ(bridge->vibrations().size(), 1u);
    const engine::VibrationRequest& r = bridge->vibrations().front();
    EXPECT_EQ(r.timings, c.timings);
    EXPECT_EQ(r.amplitudes, c.amplitudes);
    EXPECT_EQ(r.waveform, c.waveform);
    EXPECT_EQ(r.repeat, -1);
    EXPECT_EQ(r.throughEffect, c.effect);
    EXPECT_EQ(bridge->liveEffects(), 0u) << "each effect is given back";
    EXPECT_EQ(HapticFeedbackController::KindOf(r.timings, r.waveform), c.kind);
  }
}

TEST_F(HapticsTest, TheOperationsWithTheirOwnAmplitudesAndTheQueries) {
  Enable(30);
  AndroidHapticFeedback::CreateOneShot(20, 128);
  AndroidHapticFeedback::CreateWaveform({0, 30, 20, 30}, {0, 255, 0, 90}, 1);
  ASSERT_EQ(bridge->vibrations().size(), 2u);
  EXPECT_EQ(bridge->vibrations()[0].amplitudes, (std::vector<std::int32_t>{128}));
  EXPECT_EQ(bridge->vibrations()[1].amplitudes, (std::vector<std::int32_t>{0, 255, 0, 90}));
  EXPECT_EQ(bridge->vibrations()[1].repeat, 1);
  EXPECT_TRUE(AndroidHapticFeedback::HasVibrator());
  EXPECT_TRUE(AndroidHapticFeedback::HasAmplituideControl());
  AndroidHapticFeedback::Cancel();
  EXPECT_EQ(bridge->cancelCount(), 1);

  bridge->android().sdkInt = 25;  // read afresh on every call
  AndroidHapticFeedback::CreateOneShot(20, 128);
  EXPECT_TRUE(bridge->vibrations().back().amplitudes.empty()) << "dropped below 26";
  EXPECT_FALSE(AndroidHapticFeedback::HasAmplituideControl());
}

TEST_F(HapticsTest, WithoutAVibratorOrABridgeTheCallerGoesOn) {
  // Nothing enabled yet: no handle, nothing vibrates, nothing fails.
  Play(AndroidFeedbackType::Strong);
  EXPECT_EQ(bridge->vibrationCount(), 0);
  EXPECT_EQ(HapticFeedbackController::Instances().pulseCount(), 1) << "the kind asked for";

  bridge->android().hasVibrator = false;
  Enable(30);
  Play(AndroidFeedbackType::Strong);
  EXPECT_EQ(bridge->vibrationCount(), 0) << "a device without a motor takes the call";
  EXPECT_FALSE(AndroidHapticFeedback::HasVibrator());

  // An amplitude the system refuses: one warning, for the first failure only.
  bridge->android().hasVibrator = true;
  AndroidHapticFeedback::CreateOneShot(20, 999);
  AndroidHapticFeedback::CreateOneShot(20, 0);
  int warnings = 0;
  for (const auto& e : engine::Debug::Entries()) {
    warnings += e.kind == engine::LogKind::Warning &&
                e.text.rfind("AndroidHapticFeedback: a one-shot vibration failed", 0) == 0;
  }
  EXPECT_EQ(warnings, 1);
  Play(AndroidFeedbackType::Weak);
  EXPECT_EQ(bridge->vibrationCount(), 1) << "the next good request still vibrates";
}

}  // namespace
