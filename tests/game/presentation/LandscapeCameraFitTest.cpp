// The park camera on windows of either shape: wherever the window is wide, the cleaning vehicle
// on the street shows above the upgrade bar and the first stage above it too, and a tap still
// lands where the picture shows the stage; a portrait screen keeps the camera's own centred view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector3;

class LandscapeCameraFitTest : public testsupport::GameFixture {
 protected:
  LandscapeCameraFitTest() : GameFixture(false) {}
  void StartOn(int width, int height) {
    session->SetDevice("Desktop", width, height);
    session->Start();
    session->Tick(kDt);
  }
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* obj = session->scene().FindPath(path);
    EXPECT_NE(obj, nullptr) << path;
    return *obj;
  }
  // The screen height in pixels up to which the upgrade bar covers the picture.
  float BarTop() {
    Vector3 c[4];
    Find("UIRoot/MainPanel/UpgradePanel").GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return std::max(c[1].y, c[2].y);
  }
  Vector3 OnScreen(const std::string& path) {
    return engine::Camera::main()->WorldToScreenPoint(Find(path).transform().position());
  }
};

struct Screen {
  int width, height;
  bool landscape;
};

TEST_F(LandscapeCameraFitTest, TheStreetShowsAboveTheBarOnEveryScreen) {
  for (const Screen& screen : {Screen{1280, 720, true}, Screen{1920, 1080, true},
                               Screen{720, 1280, false}, Screen{1080, 1920, false}}) {
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
    StartOn(screen.width, screen.height);
    engine::Camera& cam = *engine::Camera::main();
    const Vector3 vehicle = OnScreen("City/CleanerStop/Cleaner");
    const Vector3 stage = OnScreen("WaterPark/Stages/LV1");
    EXPECT_GT(vehicle.y, BarTop()) << "the vehicle is not under the bar";
    EXPECT_GT(stage.y, vehicle.y);
    EXPECT_LT(stage.y, static_cast<float>(screen.height));
    if (screen.landscape) {
      EXPECT_GT(cam.fieldOfView, 58.0f) << "a taller view";
      EXPECT_LT(cam.lensShift.y, 0.0f) << "its axis above the screen's middle";
    } else {
      EXPECT_FLOAT_EQ(cam.fieldOfView, 58.0f) << "the camera's own view";
      EXPECT_EQ(cam.lensShift, engine::Vector2(0, 0));
    }
    // What the picture shows at the stage's point is what a tap there hits.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(cam.ScreenPointToRay({stage.x, stage.y, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "LV1");
    session->Quit();
  }
}

}  // namespace
