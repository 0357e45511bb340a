// The shipped scene's street scenery: the still street beyond the tunnels reaches as far as the
// park camera pans and takes no part in the street's rules, and the park tram's loop keeps clear
// of every house while it still runs over its stop, where it waits square to the platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/city/Citys.h"
#include "game/city/CitysHouse.h"
#include "game/waterpark/CameraController.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An object's box on the ground: its shape's unit box through its world matrix.
struct Footprint {
  float minX, maxX, minZ, maxZ;
  // The gap between two footprints (0 when they touch or overlap).
  float GapTo(const Footprint& o) const {
    const float dx = std::max({0.0f, o.minX - maxX, minX - o.maxX});
    const float dz = std::max({0.0f, o.minZ - maxZ, minZ - o.maxZ});
    return std::max(dx, dz);
  }
};

Footprint FootprintOf(const GameObject& g) {
  const auto m = g.transform().localToWorldMatrix();
  Footprint f{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
              std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
  for (int c = 0; c < 8; ++c) {
    const glm::vec4 p =
        m * glm::vec4(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f, 1.0f);
    f.minX = std::min(f.minX, p.x);
    f.maxX = std::max(f.maxX, p.x);
    f.minZ = std::min(f.minZ, p.z);
    f.maxZ = std::max(f.maxZ, p.z);
  }
  return f;
}

class StreetSceneryTest : public testsupport::GameFixture {
 protected:
  // The walls and roofs of every house on show, moving or still.
  std::vector<const GameObject*> HouseParts() const {
    std::vector<const GameObject*> out;
    for (const auto& g : session->scene().objects()) {
      const engine::Transform* parent = g->transform().parent();
      if (!g->activeInHierarchy() || !parent) continue;
      if (parent->gameObject().name.rfind("House", 0) != 0) continue;
      if (g->name == "Wall" || g->name == "Roof") out.push_back(g.get());
    }
    return out;
  }
};

TEST_F(StreetSceneryTest, TheStillStreetReachesTheCamerasEastBoundAndTakesNoPartInTheRules) {
  Advance(0.5f);
  GameObject* still = session->scene().Find("StillStreet");
  ASSERT_NE(still, nullptr);
  EXPECT_TRUE(still->GetComponentsInChildren<engine::Collider>(true).empty())
      << "nothing still meets the zones, the vehicle or a tap";
  EXPECT_TRUE(still->GetComponentsInChildren<CitysHouse>(true).empty());
  EXPECT_TRUE(still->GetComponentsInChildren<Citys>(true).empty());

  float eastmost = std::numeric_limits<float>::lowest();
  for (const GameObject* part : HouseParts()) {
    if (part->transform().IsChildOf(still->transform())) {
      eastmost = std::max(eastmost, FootprintOf(*part).maxX);
    }
  }
  const auto* camera = session->scene().FindObjectOfType<CameraController>();
  ASSERT_NE(camera, nullptr);
  // A landscape screen shows some 24 m either side of the pivot at the street.
  EXPECT_GE(eastmost, static_cast<float>(camera->CameraMoveRightXMin) + 24);
}

TEST_F(StreetSceneryTest, TheTramKeepsAMetreFromEveryHouseAndWaitsSquareAtItsStop) {
  Advance(0.5f);
  GameObject* car = session->scene().Find("WaterPark/TramLoop/Tram/Car");
  GameObject* stop = session->scene().Find("WaterPark/TramLoop/TramStop");
  GameObject* platform = session->scene().Find("WaterPark/TramLoop/TramStop/Platform");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(stop, nullptr);
  ASSERT_NE(platform, nullptr);
  const Vector3 stopAt = stop->transform().position();
  const Vector3 across = glm::normalize(platform->transform().forward());
  float nearestGap = std::numeric_limits<float>::max();
  float nearestToStop = std::numeric_limits<float>::max();
  float worstSkewAtStop = 0;  // the sine of the tram's angle to the platform while it waits
  int framesWaiting = 0;
  // The tram waits at its stop and then laps in under 8 s, about once a minute; the blocks
  // move on meanwhile, bringing other houses by.
  Vector3 last = car->transform().parent()->position();
  for (int frame = 0; frame < 64 * 60; ++frame) {
    session->Tick(kDt);
    const Footprint tram = FootprintOf(*car);
    for (const GameObject* part : HouseParts()) {
      nearestGap = std::min(nearestGap, tram.GapTo(FootprintOf(*part)));
    }
    const Vector3 at = car->transform().parent()->position();
    const float toStop = std::hypot(at.x - stopAt.x, at.z - stopAt.z);
    nearestToStop = std::min(nearestToStop, toStop);
    if (toStop < 0.3f && at == last) {
      ++framesWaiting;
      const Vector3 heading = glm::normalize(car->transform().forward());
      worstSkewAtStop = std::max(worstSkewAtStop, std::abs(glm::dot(heading, across)));
    }
    last = at;
  }
  EXPECT_GE(nearestGap, 1.0f);
  EXPECT_LT(nearestToStop, 0.1f);
  EXPECT_GT(framesWaiting, 0) << "the tram never waited at its stop";
  EXPECT_LT(worstSkewAtStop, 0.01f) << "the tram waits at an angle to its platform";
}

}  // namespace
