// Taps on the park's stages in the game's own scene, through the camera's ray cast: a tap on a
// flagged stage builds it and bursts at once, a built stage bursts once per touch with a pulse
// only when vibration is on, and two fingers, an open popup or a press on the upgrade panel tap
// nothing. The touch effect lands under the finger and the hand hint goes at the first touch,
// and stays gone at later launches of the same save.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Camera.h"
#include "engine/present/Animator.h"
#include "engine/present/ParticleSystem.h"
#include "engine/ui/UISystem.h"
#include "game/economy/MainPanelController.h"
#include "game/presentation/HapticFeedbackController.h"
#include "game/waterpark/CameraController.h"
#include "game/waterpark/FollowCameraEffects.h"
#include "game/waterpark/LVController.h"
#include "game/waterpark/WaterParkWordManager.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class FollowCameraEffectsTest : public testsupport::GameFixture {
 protected:
  FollowCameraEffectsTest() : GameFixture(false) {}
  ~FollowCameraEffectsTest() override { MainPanelController::IsCurrentPanel = false; }

  // The game at a level-up, after its first frame.
  void StartAt(int levelUp) {
    store().SetInt("CurrentLv", levelUp);
    session->Start();
    session->Tick(kDt);
  }
  engine::InputState& In() { return session->scene().input(); }
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* obj = session->scene().FindPath(path);
    EXPECT_NE(obj, nullptr) << path;
    return *obj;
  }
  LVController& Stage(int n) {
    return *WaterParkWordManager::Instances->GetLvPark(static_cast<LV>(n - 1));
  }
  // Where stage n's root shows on the screen.
  Vector2 StagePoint(int n) {
    Vector3 p = engine::Camera::main()->WorldToScreenPoint(Stage(n).transform().position());
    EXPECT_GT(p.z, 0);
    return {p.x, p.y};
  }
  // One finger (the primary pointer) down for `frames` frames, then lifted for one.
  void Touch(Vector2 at, int frames = 1) {
    In().PressPointer(at);
    In().touches.push_back({0, at, {0, 0}, engine::TouchPhase::Began});
    for (int i = 0; i < frames; ++i) session->Tick(kDt);
    Lift();
  }
  void Lift() {
    In().ReleasePointer();
    for (auto& t : In().touches) t.phase = engine::TouchPhase::Ended;
    session->Tick(kDt);
  }
  std::int64_t Pulses() { return HapticFeedbackController::Instances().pulseCount(); }
  std::int64_t Bursts(int n) { return Stage(n).SpeedEffects->playCount(); }
  FollowCameraEffects& Follow() {
    return *Find("WaterPark/Main Camera/TouchEffect").GetComponent<FollowCameraEffects>();
  }
};

TEST_F(FollowCameraEffectsTest, ATapOnAFlaggedStageBuildsItAndBurstsAtOnce) {
  StartAt(5);
  ASSERT_TRUE(WaterParkWordManager::Instances->GetFlagStates(LV::lv2));
  In().PressPointer(StagePoint(2));
  In().touches.push_back({0, StagePoint(2), {0, 0}, engine::TouchPhase::Began});
  session->Tick(kDt);
  EXPECT_EQ(Stage(2).LVState, LVState::Build);
  EXPECT_EQ(store().GetString("LVState_lv2", ""), "Build");
  EXPECT_FALSE(WaterParkWordManager::Instances->GetFlagStates(LV::lv2));
  const auto& pulses = HapticFeedbackController::Instances().pulses();
  ASSERT_EQ(pulses.size(), 2u) << "the build's pulse, then the burst's";
  EXPECT_EQ(pulses[0], AndroidFeedbackType::Strong);
  EXPECT_EQ(pulses[1], AndroidFeedbackType::Strong);
  EXPECT_EQ(Stage(2).FrameAnima->currentState(), "cube");
  EXPECT_EQ(Bursts(2), 1);
  EXPECT_FALSE(Follow().armed());
  Lift();
  EXPECT_TRUE(Follow().armed()) << "the lift re-arms";
}

TEST_F(FollowCameraEffectsTest, TheBurstPulsesOnlyWhenVibrationIsOn) {
  struct Case {
    const char* setting;  // nullptr: nothing saved
    int pulses;
  };
  const Case cases[] = {{nullptr, 1}, {"on", 1}, {"off", 0}, {"On", 0}};
  StartAt(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(nothing saved)");
    if (c.setting) store().SetString("IsVibrationOnOff", c.setting);
    const auto pulses = Pulses();
    const auto bursts = Bursts(1);
    Touch(StagePoint(1));
    EXPECT_EQ(Pulses() - pulses, c.pulses);
    EXPECT_EQ(Bursts(1) - bursts, 1) << "the burst itself comes either way";
  }
}

TEST_F(FollowCameraEffectsTest, AFingerThatStaysDownBurstsOnce) {
  StartAt(1);
  Touch(StagePoint(1), 30);
  EXPECT_EQ(Pulses(), 1);
  EXPECT_EQ(Bursts(1), 1);
  Touch(StagePoint(1));
  EXPECT_EQ(Pulses(), 2) << "a new touch bursts again";
  EXPECT_EQ(Bursts(1), 2);
}

TEST_F(FollowCameraEffectsTest, TapsThatDoNothing) {
  StartAt(1);
  // Stage 2 without its flag (level-up 1): neither built nor burst.
  Touch(StagePoint(2));
  EXPECT_EQ(Stage(2).LVState, LVState::UnBuild);
  EXPECT_EQ(Pulses(), 0);
  EXPECT_EQ(Bursts(2), 0);
  // Off the stages, on the bare grass.
  Touch({40, 300});
  EXPECT_EQ(Pulses(), 0);
}

TEST_F(FollowCameraEffectsTest, TwoFingersNeitherTapNorMoveTheEffect) {
  StartAt(5);
  engine::GameObject& effect = Find("WaterPark/Main Camera/TouchEffect");
  const Vector3 rest = effect.transform().position();
  In().PressPointer(StagePoint(2));
  In().touches.push_back({0, StagePoint(2), {0, 0}, engine::TouchPhase::Began});
  In().touches.push_back({1, StagePoint(1), {0, 0}, engine::TouchPhase::Began});
  session->Tick(kDt);
  Lift();
  EXPECT_EQ(Stage(2).LVState, LVState::UnBuild);
  EXPECT_EQ(Pulses(), 0);
  EXPECT_EQ(Bursts(1), 0);
  EXPECT_EQ(effect.transform().position(), rest);
  EXPECT_TRUE(Find("WaterPark/Hand").activeSelf()) << "only a single finger counts";
}

TEST_F(FollowCameraEffectsTest, AnOpenPopupLetsNoTapThrough) {
  StartAt(5);
  MainPanelController::IsCurrentPanel = true;
  Touch(StagePoint(2));
  EXPECT_EQ(Stage(2).LVState, LVState::UnBuild);
  EXPECT_TRUE(WaterParkWordManager::Instances->GetFlagStates(LV::lv2));
  EXPECT_EQ(Pulses(), 0);
  MainPanelController::IsCurrentPanel = false;
  Touch(StagePoint(2));
  EXPECT_EQ(Stage(2).LVState, LVState::Build) << "once it closes the tap builds";
}

TEST_F(FollowCameraEffectsTest, TheHandGoesAtTheFirstTouchAndTheEffectLandsUnderTheFinger) {
  StartAt(1);
  engine::GameObject& hand = Find("WaterPark/Hand");
  engine::GameObject& effect = Find("WaterPark/Main Camera/TouchEffect");
  EXPECT_TRUE(hand.activeSelf());
  auto* sparkle = Follow().particleSystes;
  ASSERT_NE(sparkle, nullptr);
  EXPECT_FALSE(sparkle->isPlaying()) << "no sparkle stays on screen before a touch";
  const float z = effect.transform().position().z;
  for (Vector2 at : {Vector2(200, 650), Vector2(1000, 300), Vector2(640, 360)}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    const auto bursts = sparkle->playCount();
    Touch(at);
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_EQ(sparkle->playCount(), bursts + 1) << "one sparkle burst where the finger lands";
    const Vector3 shown = engine::Camera::main()->WorldToScreenPoint(effect.transform().position());
    EXPECT_NEAR(shown.x, at.x, 0.5f);
    EXPECT_NEAR(shown.y, at.y, 0.5f);
    EXPECT_GT(shown.z, 0) << "in front of the camera";
    EXPECT_NEAR(effect.transform().position().z, z, 1e-4f) << "its own z";
  }
  for (int i = 0; i < 60; ++i) session->Tick(kDt);
  EXPECT_FALSE(sparkle->isPlaying()) << "the sparkle is gone a second after the last touch";
}

TEST_F(FollowCameraEffectsTest, TheHandStaysAwayAtLaterLaunchesOnceThePlayerHasTouched) {
  StartAt(1);
  EXPECT_TRUE(Find("WaterPark/Hand").activeSelf()) << "a fresh save shows the hand";
  EXPECT_EQ(store().GetString("IsHandHintDone", "none"), "none");
  // A launch without a touch keeps it for the next one.
  session->Restart();
  session->Tick(kDt);
  EXPECT_TRUE(Find("WaterPark/Hand").activeSelf());
  Touch({200, 650});
  EXPECT_FALSE(Find("WaterPark/Hand").activeSelf());
  EXPECT_EQ(store().GetString("IsHandHintDone", "none"), "1");
  session->Restart();
  session->Tick(kDt);
  EXPECT_FALSE(Find("WaterPark/Hand").activeSelf()) << "the same save, launched again";
}

TEST_F(FollowCameraEffectsTest, APressOnTheUpgradePanelTapsNoStageBehindIt) {
  StartAt(5);
  // Bring the camera over the park so that stage 2 shows behind the panel.
  engine::GameObject& cam = Find("WaterPark/Main Camera");
  cam.GetComponent<CameraController>()->SetEnabled(false);
  cam.transform().SetPosition({-48, -16.2f, 79});
  const Vector2 behind = StagePoint(2);
  auto& ui = session->scene().System<engine::UISystem>();
  ASSERT_NE(ui.RaycastAt(behind).target, nullptr) << behind.x << ", " << behind.y;
  Touch(behind);
  EXPECT_EQ(Stage(2).LVState, LVState::UnBuild);
  // The same stage where the panel does not cover it.
  Touch(behind + Vector2(0, 150));
  EXPECT_EQ(Stage(2).LVState, LVState::Build);
}

// The camera looks along the row of stages from the side, so the ray to a stage near the edge
// of the view passes over its neighbour's lot: only the stage under the finger may answer.
TEST_F(FollowCameraEffectsTest, ATouchAtTheMiddleOfAStagesLotTapsThatStageWhereverTheCameraIs) {
  int touched[7] = {};
  // Across the camera's pan band.
  for (float z : {60.5f, 69.5f}) {
    for (float x : {-64.2f, -48.0f, -32.0f, -16.0f, 0.0f, 14.0f}) {
      SCOPED_TRACE(testing::Message() << "camera at x " << x << ", z " << z);
      scene::SessionOptions o;
      o.dataDir = testsupport::ShippedDataDir();
      session = std::make_unique<scene::GameSession>(o);
      StartAt(29);  // stages 2 to 6 flagged
      engine::GameObject& cam = Find("WaterPark/Main Camera");
      cam.GetComponent<CameraController>()->SetEnabled(false);
      cam.transform().SetPosition({x, CameraController::kPivotY, z});
      session->Tick(kDt);
      // The stages whose lot shows on the screen, away from the upgrade panel, and where.
      std::vector<std::pair<int, Vector2>> shown;
      for (int n = 1; n <= 6; ++n) {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(
            Find("WaterPark/Stages/LV" + std::to_string(n) + "/Unbuild/Lot")
                .transform()
                .position());
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > static_cast<float>(In().screenWidth) ||
            p.y > static_cast<float>(In().screenHeight) ||
            session->scene().System<engine::UISystem>().RaycastAt({p.x, p.y}).target) {
          continue;
        }
        shown.push_back({n, {p.x, p.y}});
      }
      ASSERT_FALSE(shown.empty());
      // Unbuilt lots: the touch builds that stage and no other (stage 1 is always built).
      for (const auto& [n, at] : shown) {
        SCOPED_TRACE("stage " + std::to_string(n));
        std::int64_t bursts[7];
        LVState states[7];
        for (int k = 1; k <= 6; ++k) {
          bursts[k] = Bursts(k);
          states[k] = Stage(k).LVState;
        }
        Touch(at);
        for (int k = 1; k <= 6; ++k) {
          EXPECT_EQ(Bursts(k) - bursts[k], k == n ? 1 : 0) << "stage " << k << " burst";
          if (k != n) {
            EXPECT_STREQ(LVStateName(Stage(k).LVState), LVStateName(states[k])) << "stage " << k;
          }
        }
        if (n > 1) {
          EXPECT_STREQ(LVStateName(Stage(n).LVState), "Build");
        }
        ++touched[n];
      }
      // Built, with their riders on the rides: the touch bursts that stage and no other.
      Advance(6);
      for (const auto& [n, at] : shown) {
        SCOPED_TRACE("built stage " + std::to_string(n));
        std::int64_t bursts[7];
        for (int k = 1; k <= 6; ++k) bursts[k] = Bursts(k);
        Touch(at);
        for (int k = 1; k <= 6; ++k) {
          EXPECT_EQ(Bursts(k) - bursts[k], k == n ? 1 : 0) << "stage " << k << " burst";
        }
      }
    }
  }
  for (int n = 1; n <= 6; ++n) EXPECT_GE(touched[n], 2) << "stage " << n << " was in view";
}

TEST_F(FollowCameraEffectsTest, AStageColliderWithoutItsControllerIsASceneError) {
  StartAt(1);
  // A tap target tagged as a stage right in front of the lens, but not on a stage root.
  engine::Transform& cam = Find("WaterPark/Main Camera").transform();
  engine::GameObject& stray = session->scene().CreateObject("Stray");
  stray.tag = "WaterPake";
  stray.transform().SetPosition(cam.position() + cam.forward() * 3.0f);
  stray.AddComponent<engine::BoxCollider>(Vector3(1, 1, 1));
  In().PressPointer({640, 360});
  In().touches.push_back({0, {640, 360}, {0, 0}, engine::TouchPhase::Began});
  try {
    session->Tick(kDt);
    ADD_FAILURE() << "the tap went on";
  } catch (const std::logic_error& e) {
    EXPECT_NE(
        std::string(e.what()).find("\"Stray\" is tagged \"WaterPake\" but has no LVController"),
        std::string::npos)
        << e.what();
  }
}

}  // namespace
