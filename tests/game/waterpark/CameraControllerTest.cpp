// The park camera: a drag pans the pivot opposite to the finger inside its strict rectangle,
// one axis at a time, at the pivot's fixed height; the camera glides after it; a popup freezes
// it all; and in the game's own scene a press on the upgrade panel pans nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/economy/MainPanelController.h"
#include "game/waterpark/CameraController.h"
#include "support/GameFixture.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

const Vector3 kStart{-64.2f, -16.2f, 63.4f};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// The camera and its pivot under a root at the origin, as the park has them.
class CameraControllerTest : public testsupport::SceneFixture {
 protected:
  CameraControllerTest() {
    engine::Scene::BuildScope build(*scene);
    engine::GameObject& park = scene->CreateObject("Park");
    cam = &scene->CreateObject("Main Camera", &park.transform());
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 5, 0});  // the start puts it on the pivot
    // Pitched down as in the park, with a roll that the start removes.
    cam->transform().SetEulerAngles({52, 0, 7});
    cam->AddComponent<engine::Camera>();
    pivot = &scene->CreateObject("CameraPivot", &park.transform());
    pivot->transform().SetLocalPosition(kStart);
    controller = cam->AddComponent<CameraController>();
    controller->target = &pivot->transform();
  }
  ~CameraControllerTest() override { MainPanelController::IsCurrentPanel = false; }

  engine::InputState& In() { return scene->input(); }
  // A whole drag with the mouse: press, move (one frame each), release.
  void Drag(Vector2 from, Vector2 to) {
    In().PressPointer(from);
    Frames(1);
    In().MovePointer(to);
    Frames(1);
    In().ReleasePointer();
    Frames(1);
  }
  // Where a drag from the press should put the pivot before the bounds are applied.
  Vector3 Candidate(Vector2 from, Vector2 to) const {
    const Vector3 right = cam->transform().right(), up = cam->transform().up();
    return controller->CameraTargetPosition -
           0.08f * ((to.x - from.x) * right + (to.y - from.y) * up);
  }
  Vector3 Pivot() const { return pivot->transform().localPosition(); }
  Vector3 CamPos() const { return cam->transform().position(); }

  engine::GameObject* cam = nullptr;
  engine::GameObject* pivot = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, StartLevelsTheCameraOntoThePivot) {
  Frames(1);
  const Vector3 angles = cam->transform().eulerAngles();
  EXPECT_NEAR(angles.x, 52, 1e-3f);
  EXPECT_NEAR(angles.z, 0, 1e-3f) << "no roll";
  ExpectNear(CamPos(), kStart, "on the pivot");
  ExpectNear(controller->CameraTargetPosition, kStart, "the pivot's world position");
  ExpectNear(controller->mPosition, kStart, "the goal");
  EXPECT_EQ(controller->moveSpeed, 10);
  EXPECT_EQ(controller->CameraMoveLeftXMin, -65);
  EXPECT_EQ(controller->CameraMoveRightXMin, 15);
  EXPECT_EQ(controller->CameraMoveDownYMin, 60);
  EXPECT_EQ(controller->CameraMoveUpYMin, 70);
}

TEST_F(CameraControllerTest, ADragPansThePivotOppositeToTheFingerOneAxisAtATime) {
  struct Case {
    const char* what;
    Vector2 to;  // from (640, 360)
    bool xTaken, zTaken;
  };
  // Right 100 px asks for x -72.2 (out); down 50 px asks for z 66.6 (in); up 100 px for z 57.1.
  const Case cases[] = {
      {"left: the view moves right", {540, 360}, true, true},
      {"right past x -65: x stays", {740, 360}, false, true},
      {"right past x -65 and down: z still slides", {740, 310}, false, true},
      {"left and up past z 60: x still slides", {440, 460}, true, false},
      {"far left past x 15", {-400, 360}, false, true},
  };
  const Vector2 from{640, 360};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pivot->transform().SetLocalPosition(kStart);
    controller->CameraTargetPosition = kStart;
    Frames(1);
    const Vector3 candidate = Candidate(from, c.to);
    Drag(from, c.to);
    EXPECT_NEAR(Pivot().x, c.xTaken ? candidate.x : kStart.x, 1e-3f);
    EXPECT_NEAR(Pivot().z, c.zTaken ? candidate.z : kStart.z, 1e-3f);
    EXPECT_FLOAT_EQ(Pivot().y, -16.2f);
    ExpectNear(controller->mPosition, Pivot(), "the goal is the pivot");
    ExpectNear(controller->CameraTargetPosition, Pivot(), "taken at the release");
  }
}

TEST_F(CameraControllerTest, TheBoundsAreStrict) {
  struct Case {
    Vector3 target;  // the position a press starts from; a still press asks for exactly it
    bool xTaken, zTaken;
  };
  const Case cases[] = {
      {{15, 0, 65}, false, true},     {{-65, 0, 65}, false, true}, {{14.5f, 0, 65}, true, true},
      {{-64.5f, 0, 70}, true, false}, {{0, 0, 60}, true, false},   {{0, 0, 60.5f}, true, true},
  };
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.z);
    const Vector3 before{-30, -16.2f, 64};
    pivot->transform().SetLocalPosition(before);
    controller->CameraTargetPosition = c.target;
    In().PressPointer({100, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(Pivot().x, c.xTaken ? c.target.x : before.x);
    EXPECT_FLOAT_EQ(Pivot().z, c.zTaken ? c.target.z : before.z);
    In().ReleasePointer();
    Frames(1);
  }
}

TEST_F(CameraControllerTest, ThePivotKeepsItsHeightWhateverItWas) {
  Frames(1);
  pivot->transform().SetLocalPosition({kStart.x, 3, kStart.z});
  Drag({640, 360}, {600, 340});
  EXPECT_FLOAT_EQ(Pivot().y, -16.2f);
}

TEST_F(CameraControllerTest, SuccessiveDragsAddUpFromEachRelease) {
  Frames(1);
  Drag({640, 360}, {540, 360});
  const float afterFirst = Pivot().x;
  Drag({640, 360}, {540, 360});
  EXPECT_NEAR(Pivot().x - afterFirst, afterFirst - kStart.x, 1e-3f);
}

TEST_F(CameraControllerTest, TheCameraGlidesTowardItsGoalByFrameTimeTimesSpeed) {
  Frames(1);
  In().PressPointer({640, 360});
  Frames(1);
  In().MovePointer({340, 360});
  // The move frame sets the goal and then glides a sixth of the way (1/60 s x 10).
  const Vector3 before = CamPos();
  Frames(1);
  const Vector3 goal = controller->mPosition;
  ASSERT_GT(goal.x - before.x, 20);
  ExpectNear(CamPos(), before + (goal - before) * (kDt * 10), "one frame's glide");
  In().ReleasePointer();
  Frames(1);
  Advance(2);
  ExpectNear(CamPos(), goal, "arrived");
  // A long frame does not overshoot: the fraction stops at the whole way.
  controller->mPosition = goal + Vector3(5, 0, 0);
  Frames(1, 0.5f);
  ExpectNear(CamPos(), goal + Vector3(5, 0, 0), "exactly at the goal");
}

TEST_F(CameraControllerTest, TheFirstFingerPansWhenThereIsNoMouse) {
  Frames(1);
  In().touches.push_back({0, {640, 360}, {0, 0}, engine::TouchPhase::Began});
  Frames(1);
  In().touches[0].position = {540, 360};
  In().touches[0].phase = engine::TouchPhase::Moved;
  Frames(1);
  In().touches[0].phase = engine::TouchPhase::Ended;
  Frames(1);
  EXPECT_NEAR(Pivot().x, kStart.x + 8, 1e-3f);
  ExpectNear(controller->CameraTargetPosition, Pivot(), "the lift is the release");
}

TEST_F(CameraControllerTest, AnOpenPopupFreezesPanningAndGliding) {
  Frames(1);
  controller->mPosition = kStart + Vector3(10, 0, 0);
  MainPanelController::IsCurrentPanel = true;
  Drag({640, 360}, {340, 300});
  ExpectNear(Pivot(), kStart, "no pan");
  ExpectNear(CamPos(), kStart, "no glide");
  // A hold that began under the popup does not pan once it closes: it would measure the drag
  // from a press this controller never saw.
  In().PressPointer({640, 360});
  Frames(1);
  MainPanelController::IsCurrentPanel = false;
  In().MovePointer({340, 360});
  Frames(1);
  ExpectNear(Pivot(), kStart, "still no pan");
  EXPECT_GT(CamPos().x, kStart.x) << "the glide is back";
}

// The camera as the game's own scene has it, under the upgrade panel at the bottom.
class CameraInParkTest : public testsupport::GameFixture {
 protected:
  CameraController& Controller() { return *session->scene().FindObjectOfType<CameraController>(); }
  void Drag(Vector2 from, Vector2 to) {
    auto& in = session->scene().input();
    in.PressPointer(from);
    in.touches.push_back({0, from, {0, 0}, engine::TouchPhase::Began});
    session->Tick(kDt);
    in.MovePointer(to);
    in.touches[0] = {0, to, to - from, engine::TouchPhase::Moved};
    session->Tick(kDt);
    in.ReleasePointer();
    in.touches[0].phase = engine::TouchPhase::Ended;
    session->Tick(kDt);
  }
};

TEST_F(CameraInParkTest, TheCameraPansItsPivotButNotFromAPressOnThePanel) {
  session->Tick(kDt);
  CameraController& c = Controller();
  ASSERT_NE(c.target, nullptr);
  EXPECT_EQ(c.target->gameObject().name, "CameraPivot");
  EXPECT_EQ(c.GetComponent<engine::Camera>(), engine::Camera::main());
  ExpectNear(c.target->position(), kStart, "the pivot starts where the camera looks from");

  auto& ui = session->scene().System<engine::UISystem>();
  ASSERT_NE(ui.RaycastAt({640, 100}).target, nullptr) << "the upgrade panel is at the bottom";
  ASSERT_EQ(ui.RaycastAt({640, 400}).target, nullptr) << "the park above it";
  Drag({640, 100}, {340, 100});
  ExpectNear(c.target->position(), kStart, "a drag begun on the panel is the panel's");
  Drag({640, 400}, {340, 400});
  EXPECT_NEAR(c.target->position().x, kStart.x + 24, 1e-3f) << "a drag begun on the park";
}

}  // namespace
