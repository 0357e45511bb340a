// The camera: rays through the screen centre and corners follow the forward and the field of
// view, screen and world points map back and forth, the matrices are the OpenGL ones that
// agree with the screen mapping, main() finds the right camera, misuse is caught.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Camera.h"
#include "support/SceneFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using engine::Vector4;
using engine::math::kDeg2Rad;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public testsupport::SceneFixture {
 protected:
  CameraTest() {
    scene->input().screenWidth = 800;
    scene->input().screenHeight = 400;
    GameObject& o = scene->CreateObject("camera");
    o.tag = "MainCamera";
    o.transform().SetPosition({3, 4, 5});
    o.transform().SetEulerAngles({20, 130, 0});  // pitched down, turned
    cam = o.AddComponent<Camera>();
    cam->fieldOfView = 40;
  }
  Camera* cam;
};

TEST_F(CameraTest, CentreRayGoesAlongForwardAndCornersMatchTheFieldOfView) {
  const auto& t = cam->transform();
  const engine::Ray centre = cam->ScreenPointToRay({400, 200, 0});
  ExpectNear(centre.direction(), t.forward());
  ExpectNear(centre.origin(), t.position() + t.forward() * cam->nearClipPlane);

  // The top edge's middle is half the vertical field of view above forward.
  const engine::Ray top = cam->ScreenPointToRay({400, 400, 0});
  EXPECT_NEAR(std::acos(glm::dot(top.direction(), t.forward())), 20 * kDeg2Rad, 1e-4f);
  EXPECT_GT(glm::dot(top.direction(), t.up()), 0);

  // The bottom-left corner: tan of the half angles is (aspect * tan(20), tan(20)).
  const engine::Ray corner = cam->ScreenPointToRay({0, 0, 0});
  const float tanHalf = std::tan(20 * kDeg2Rad);
  const Vector3 local(-2 * tanHalf, -tanHalf, 1);
  ExpectNear(corner.direction(),
             glm::normalize(t.right() * local.x + t.up() * local.y + t.forward() * local.z));
}

TEST_F(CameraTest, PointsOffTheScreenGiveARayWithNoDirection) {
  const float inf = std::numeric_limits<float>::infinity();
  for (const Vector3& p :
       {Vector3(-1, 200, 0), Vector3(801, 200, 0), Vector3(400, -0.5f, 0), Vector3(400, 401, 0),
        Vector3(inf, 5, 0), Vector3(std::nanf(""), 5, 0)}) {
    EXPECT_EQ(cam->ScreenPointToRay(p).direction(), Vector3(0, 0, 0)) << p.x << " " << p.y;
  }
  EXPECT_NE(cam->ScreenPointToRay({800, 400, 0}).direction(), Vector3(0, 0, 0)) << "the edge";
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  const Vector3 screen(123, 321, 17);
  const Vector3 world = cam->ScreenToWorldPoint(screen);
  ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-3f);
  // The depth is measured along forward; the point lies on the ray through that pixel.
  const engine::Ray ray = cam->ScreenPointToRay(screen);
  const float along = glm::dot(world - ray.origin(), ray.direction());
  ExpectNear(ray.GetPoint(along), world, 1e-3f);
  EXPECT_NEAR(glm::dot(world - cam->transform().position(), cam->transform().forward()), 17, 1e-4f);
}

TEST_F(CameraTest, GlMatricesAgreeWithTheScreenMapping) {
  // What the renderer does: clip = P * V * p, then the viewport transform.
  const Vector3 world = cam->ScreenToWorldPoint({600, 100, 25});
  const Vector4 eye = cam->worldToCameraMatrix() * Vector4(world, 1);
  EXPECT_NEAR(eye.z, -25, 1e-3f) << "GL eye space looks down -z";
  const Vector4 clip = cam->projectionMatrix() * eye;
  EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 800, 600, 0.05f);
  EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 400, 100, 0.05f);
  EXPECT_GT(clip.z / clip.w, -1);
  EXPECT_LT(clip.z / clip.w, 1);
  // The camera's own position maps to the eye space origin; the inverse goes back.
  const Vector4 origin = cam->worldToCameraMatrix() * Vector4(cam->transform().position(), 1);
  ExpectNear(Vector3(origin), Vector3(0));
  ExpectNear(Vector3(cam->cameraToWorldMatrix() * eye), world, 1e-3f);
}

TEST_F(CameraTest, ALensShiftMovesTheAxisOnScreenAndEveryMappingFollows) {
  cam->lensShift = {0.1f, -0.25f};
  const auto& t = cam->transform();
  // The axis lands a tenth of the width left and a quarter of the height higher.
  const Vector3 ahead = cam->WorldToScreenPoint(t.position() + t.forward() * 10.0f);
  EXPECT_NEAR(ahead.x, 400 - 80, 1e-2f);
  EXPECT_NEAR(ahead.y, 200 + 100, 1e-2f);
  ExpectNear(cam->ScreenPointToRay({320, 300, 0}).direction(), t.forward());
  // The screen's top edge now sees only half the vertical half-angle's tangent above the axis.
  const engine::Ray top = cam->ScreenPointToRay({320, 400, 0});
  EXPECT_NEAR(std::atan(glm::dot(top.direction(), t.up()) / glm::dot(top.direction(), t.forward())),
              std::atan(0.5f * std::tan(20 * kDeg2Rad)), 1e-4f);
  // The renderer's matrices put a point where the screen mapping does.
  for (const Vector3& screen : {Vector3(600, 100, 25), Vector3(10, 390, 3)}) {
    const Vector3 world = cam->ScreenToWorldPoint(screen);
    ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-3f);
    const Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(world, 1);
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 800, screen.x, 0.05f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 400, screen.y, 0.05f);
  }
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
  cam->orthographic = true;
  cam->orthographicSize = 10;
  const engine::Ray a = cam->ScreenPointToRay({0, 0, 0});
  const engine::Ray b = cam->ScreenPointToRay({800, 400, 0});
  ExpectNear(a.direction(), cam->transform().forward());
  ExpectNear(b.direction(), cam->transform().forward());
  // Corner to corner: 2 * size * aspect across, 2 * size up.
  const Vector3 d = b.origin() - a.origin();
  EXPECT_NEAR(glm::dot(d, cam->transform().right()), 40, 1e-3f);
  EXPECT_NEAR(glm::dot(d, cam->transform().up()), 20, 1e-3f);
  ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint({10, 20, 30})), {10, 20, 30}, 2e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), cam);
  GameObject& other = scene->CreateObject("other");
  other.tag = "MainCamera";
  Camera* second = other.AddComponent<Camera>();
  GameObject& ui = scene->CreateObject("ui");
  ui.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr) << "the untagged camera never counts";
  cam->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), cam);
  cam->gameObject().tag = "Untagged";
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MisuseIsCaughtWithTheSettingToFix) {
  cam->fieldOfView = 0;
  try {
    cam->ScreenPointToRay({0, 0, 0});
    FAIL() << "a zero field of view must be refused";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("fieldOfView"), std::string::npos) << e.what();
  }
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0;
  EXPECT_THROW(cam->projectionMatrix(), std::logic_error);
  cam->nearClipPlane = 5;
  cam->farClipPlane = 5;
  EXPECT_THROW(cam->WorldToScreenPoint({0, 0, 0}), std::logic_error);
  scene.reset();
  EXPECT_THROW(Camera::main(), std::logic_error);
}

}  // namespace
