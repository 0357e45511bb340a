// Ray casts: the nearest collider wins, switched-off and inactive colliders and other layers
// are skipped, triggers count unless told not to, the hit point and normal of turned and
// scaled shapes are right, and what moved since the last step is seen where it is now.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"

namespace {

using namespace physicstest;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::TriggerQuery;

class Raycasts : public PhysicsFixture {
 protected:
  // Three walls across the ray's way along +z, at z = 10, 20 and 30.
  Raycasts() {
    for (int i = 0; i < 3; ++i) {
      GameObject& w = scene->CreateObject("wall" + std::to_string(i + 1));
      w.transform().SetPosition({0, 0, 10.0f * static_cast<float>(i + 1)});
      walls[i] = w.AddComponent<BoxCollider>(Vector3(4, 4, 1));
    }
  }
  const char* First(const Ray& ray, float maxDistance = Physics::kInfinity,
                    std::uint32_t mask = Physics::kAllLayers,
                    TriggerQuery triggers = TriggerQuery::Collide) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, mask, triggers)) return "none";
    name = hit.collider->gameObject().name;
    return name.c_str();
  }
  BoxCollider* walls[3];
  std::string name;
  const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(Raycasts, HitsTheNearestWithPointNormalAndDistance) {
  // Cast from both ends, so the answer cannot come from the sign-up order.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({1, 0, 0}, {0, 0, 2}), hit));
  EXPECT_EQ(hit.collider, walls[0]);
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  EXPECT_EQ(hit.point, Vector3(1, 0, 9.5f));
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
  EXPECT_STREQ(First(Ray({0, 0, 50}, {0, 0, -1})), "wall3");
}

TEST_F(Raycasts, SkipsWhatDoesNotCount) {
  walls[0]->SetEnabled(false);
  EXPECT_STREQ(First(forward), "wall2") << "a switched-off collider";
  walls[1]->gameObject().SetActive(false);
  EXPECT_STREQ(First(forward), "wall3") << "an inactive object";
  scene->Destroy(&walls[2]->gameObject());
  EXPECT_STREQ(First(forward), "none") << "an object being destroyed";
}

TEST_F(Raycasts, LayerMaskTriggersAndDistance) {
  walls[0]->gameObject().layer = 4;
  walls[1]->isTrigger = true;
  EXPECT_STREQ(First(forward, Physics::kInfinity, ~(1u << 4)), "wall2");
  EXPECT_STREQ(First(forward, Physics::kInfinity, 1u << 4), "wall1");
  EXPECT_STREQ(First(forward, Physics::kInfinity, 1u << 5), "none");
  EXPECT_STREQ(First(forward, Physics::kInfinity, ~(1u << 4), TriggerQuery::Ignore), "wall3");
  EXPECT_STREQ(First(forward, 9.4f), "none") << "the first face is 9.5 away";
  EXPECT_STREQ(First(forward, 9.5f), "wall1");
  EXPECT_STREQ(First(forward, -1), "none");
}

TEST_F(Raycasts, AllHitsNearestFirstAndStartingInsideIsNoHit) {
  auto hits = Physics::RaycastAll(forward);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, walls[0]);
  EXPECT_EQ(hits[2].collider, walls[2]);
  EXPECT_LT(hits[0].distance, hits[1].distance);
  // From inside wall 2: wall 2 itself is not hit, wall 3 is.
  hits = Physics::RaycastAll(Ray({0, 0, 20}, {0, 0, 1}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, walls[2]);
}

TEST_F(Raycasts, SeesMovedTurnedAndScaledShapesWithoutAStep) {
  // Turned 45 degrees about y and scaled: the ray along x meets the box's edge, not a face.
  GameObject& box = scene->CreateObject("box");
  box.AddComponent<BoxCollider>();
  box.transform().SetPosition({0, 0, -10});
  box.transform().SetEulerAngles({0, 45, 0});
  box.transform().SetLocalScale({2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({-10, 0, -10}, {1, 0, 0}), hit));
  EXPECT_EQ(hit.collider->gameObject().name, "box");
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4f);

  // A sphere of radius 0.5 scaled by 4 (largest axis) under a moved parent.
  GameObject& parent = scene->CreateObject("parent");
  GameObject& ball = scene->CreateObject("ball", &parent.transform());
  ball.AddComponent<SphereCollider>();
  ball.transform().SetLocalScale({1, 4, 1});
  parent.transform().SetPosition({0, 10, 0});
  ASSERT_TRUE(Physics::Raycast(Ray({0, 10, -30}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider->gameObject().name, "ball");
  EXPECT_NEAR(hit.distance, 28, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
}

TEST_F(Raycasts, EqualDistancesGoToTheEarlierSignUp) {
  GameObject& twin = scene->CreateObject("twin");
  twin.AddComponent<BoxCollider>(Vector3(4, 4, 1));
  twin.transform().SetPosition({0, 0, 10});
  walls[0]->SetEnabled(false);
  walls[0]->SetEnabled(true);  // signs up again, after the twin
  EXPECT_STREQ(First(forward), "twin");
}

TEST_F(Raycasts, ARayWithNoDirectionHitsNothingAndNoSceneIsMisuse) {
  RaycastHit hit;
  const float inf = std::numeric_limits<float>::infinity();
  for (const Vector3& d : {Vector3(0, 0, 0), Vector3(std::nanf(""), 0, 1), Vector3(inf, 0, 1)}) {
    const Ray none({0, 0, 0}, d);
    EXPECT_EQ(none.direction(), Vector3(0, 0, 0));
    EXPECT_FALSE(Physics::Raycast(none, hit));
    EXPECT_TRUE(Physics::RaycastAll(none).empty());
    EXPECT_FALSE(walls[0]->Raycast(none, hit, Physics::kInfinity));
  }
  scene.reset();
  EXPECT_THROW(Physics::Raycast(forward, hit), std::logic_error);
}

}  // namespace
