// World and local placement, re-parenting and Euler angles.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vector3;

// Checks placement through parents, re-parenting and Euler angles against positions worked out by
// hand. Rotations leave small rounding errors, so vectors are compared axis by axis within 1e-4.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testsupport::SceneFixture {};

TEST_F(TransformTest, WorldPlacementThroughParents) {
  auto& p = scene->CreateObject("p");
  p.transform().SetLocalPosition({10, 0, 0});
  p.transform().SetLocalEulerAngles({0, 90, 0});
  p.transform().SetLocalScale({2, 2, 2});
  auto& c = scene->CreateObject("c", &p.transform());
  c.transform().SetLocalPosition({0, 0, 1});
  // Scale, then turn, then shift: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
  ExpectNear(c.transform().position(), {12, 0, 0});  // forward of a yaw of 90 is +x
  ExpectNear(c.transform().forward(), {1, 0, 0});
  c.transform().SetPosition({10, 5, 0});
  // The offset from the parent is (0, 5, 0); the yaw leaves it alone and the scale of 2 halves it.
  ExpectNear(c.transform().localPosition(), {0, 2.5f, 0});
  ExpectNear(c.transform().InverseTransformPoint(c.transform().TransformPoint({1, 2, 3})),
             {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocal) {
  auto& p = scene->CreateObject("p");
  p.transform().SetLocalPosition({5, 0, 0});
  auto& a = scene->CreateObject("a");
  a.transform().SetLocalPosition({1, 1, 1});
  a.transform().SetParent(&p.transform());
  // World placement is kept by default, so the local x becomes 1 - 5 = -4.
  ExpectNear(a.transform().position(), {1, 1, 1});
  auto& b = scene->CreateObject("b");
  b.transform().SetLocalPosition({1, 1, 1});
  b.transform().SetParent(&p.transform(), false);
  ExpectNear(b.transform().position(), {6, 1, 1});
  // "a" is already a child of "p", so this would close a loop.
  EXPECT_THROW(p.transform().SetParent(&a.transform()), std::logic_error);
}

TEST_F(TransformTest, EulerRoundTripAndAxes) {
  struct Case {
    Vector3 euler;
  };
  for (Vector3 e :
       {Vector3(0, 0, 0), Vector3(30, 45, 60), Vector3(10, 200, 350), Vector3(80, 10, 0)}) {
    auto q = engine::math::Euler(e);
    auto back = engine::math::Euler(engine::math::ToEuler(q));
    // Compares rotations, not angles, since different triples can name the same turn, such as 350
    // and -10.
    EXPECT_LT(engine::math::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  auto& o = scene->CreateObject("o");
  o.transform().SetEulerAngles({90, 0, 0});  // pitch down
  ExpectNear(o.transform().forward(), {0, -1, 0});
  o.transform().SetEulerAngles({0, 0, 0});
  o.transform().Translate({0, 0, 2});
  o.transform().Rotate({0, 90, 0});
  // Moves along the object's own axes: after the yaw, forward is +x, so (0, 0, 2) becomes (1, 0,
  // 2).
  o.transform().Translate({0, 0, 1});
  ExpectNear(o.transform().position(), {1, 0, 2});
}

}  // namespace
