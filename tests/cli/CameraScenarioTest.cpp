// The park camera through the scenario runner: `touch` at stage 2's screen point builds it
// after level-up 5 (the tap goes through the camera's ray cast), `drag` pans the view, and the
// camera commands reject bad lines.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "cli/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Camera.h"
#include "game/waterpark/WaterParkWordManager.h"
#include "support/Scenario.h"

namespace {

TEST(CameraScenario, ATouchAtStageTwoBuildsItThroughTheRayCast) {
  scene::SessionOptions o;
  o.dataDir = testsupport::ShippedDataDir();
  std::ostringstream out;
  cli::ScenarioRunner runner(o, out);
  runner.Execute("levelup set 5");
  engine::GameObject* stage = runner.session().scene().FindPath("WaterPark/Stages/LV2");
  ASSERT_NE(stage, nullptr);
  const engine::Vector3 p =
      engine::Camera::main()->WorldToScreenPoint(stage->transform().position());
  ASSERT_GT(p.z, 0);
  ASSERT_TRUE(WaterParkWordManager::Instances->GetFlagStates(LV::lv2));
  runner.Execute("touch " + std::to_string(std::lround(p.x)) + " " +
                 std::to_string(std::lround(p.y)));
  EXPECT_EQ(WaterParkWordManager::Instances->GetLvParkStates(LV::lv2), LVState::Build);
  EXPECT_EQ(runner.session().store().GetString("LVState_lv2", ""), "Build");
}

TEST(CameraScenario, TheCameraScenarioPansAndBuilds) {
  auto r = testsupport::RunScenarioFile("camera.scn");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Has("pivot=-64.20 -16.20 63.40 camera=-64.20 -16.20 63.40")) << r.out;
  EXPECT_TRUE(r.Has("point WaterPark/Stages/LV2=905 463")) << "the scenario taps there";
  EXPECT_TRUE(r.Has("stage 2: UnBuild flag, queue 0 (0 visible), riding 0, fallen figures 0"));
  EXPECT_TRUE(r.Has("LVState_lv2=Build"));
  // 300 px to the left: the pivot 24 m to the right at once, the camera a second later.
  EXPECT_NE(r.out.find("pivot=-40.20 -16.20 63.40 camera=-4"), std::string::npos);
  EXPECT_TRUE(r.Has("pivot=-40.20 -16.20 63.40 camera=-40.20 -16.20 63.40"));
  // Then back to the left edge and toward the top of the band; the panel drag changes nothing.
  const std::string edge = "pivot=-64.20 -16.20 69.53 camera=";
  const auto first = r.out.find(edge);
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(edge, first + 1), std::string::npos) << "the pivot stays put";
}

TEST(CameraScenario, BadCameraLinesStop) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& c : {
           Case{"drag 1 2 3 4\n", "test.scn:1: usage: drag X1 Y1 X2 Y2 FRAMES"},
           Case{"drag 1 2 3 4 0\n", "test.scn:1: drag needs at least 1 frame"},
           Case{"drag 1 two 3 4 5\n", "test.scn:1: Y must be a number"},
           Case{"camera point Nowhere\n", "test.scn:1: no object at \"Nowhere\""},
           Case{"camera pivot\n", "test.scn:1: usage: camera | camera point PATH"},
       }) {
    auto r = testsupport::RunScenarioText(c.script);
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

}  // namespace
