// A collider whose chain only moved is moved along (Pose::Moved) instead of placed afresh
// (Pose::Of). The two must agree bit for bit whichever levels moved, or a contact could begin a
// step early or late depending on which way the physics happened to place a shape.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Pose.h"

namespace {

using engine::Pose;
using engine::Transform;
using engine::Vector3;

bool SameBits(const Vector3& a, const Vector3& b) {
  return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

TEST(Pose, MovingAlongMatchesPlacingAfreshBitForBit) {
  engine::Scene scene;
  engine::Rng rng(7);
  const auto any = [&rng] {
    return Vector3(rng.Range(-9.f, 9.f), rng.Range(-9.f, 9.f), rng.Range(-9.f, 9.f));
  };
  // The collider's own transform under five parents, each turned and scaled unevenly; chain[0]
  // is the collider's, chain[5] the root.
  std::vector<Transform*> chain(6);
  for (int k = 5; k >= 0; --k) {
    Transform* parent = k == 5 ? nullptr : chain[static_cast<std::size_t>(k + 1)];
    Transform& t = scene.CreateObject("level" + std::to_string(k), parent).transform();
    t.SetLocalPosition(any());
    t.SetLocalEulerAngles(any() * 20.f);
    t.SetLocalScale({rng.Range(0.3f, 3.f), rng.Range(0.3f, 3.f), rng.Range(0.3f, 3.f)});
    chain[static_cast<std::size_t>(k)] = &t;
  }
  for (int from = 0; from <= 5; ++from) {
    Vector3 below[9];
    int levels = 0;
    Pose::Of(*chain[0], below, 8, levels);
    ASSERT_EQ(levels, 5);
    // Twice, so the second move starts from what the first one wrote back.
    for (int round = 0; round < 2; ++round) {
      for (int k = from; k <= 5; ++k) chain[static_cast<std::size_t>(k)]->SetLocalPosition(any());
      const Vector3 moved = Pose::Moved(*chain[0], from, below, levels);
      EXPECT_TRUE(SameBits(moved, Pose::Of(*chain[0]).translation))
          << "levels " << from << " and up moved, round " << round;
    }
  }
  Vector3 below[3];
  int levels = 0;
  Pose::Of(*chain[0], below, 2, levels);
  EXPECT_EQ(levels, -1) << "deeper than kept";
}

}  // namespace
