// A collider's shape placed in the world: an oriented box or a sphere. The physics system keeps
// one per collider, placed afresh whenever the collider moved; the overlap tests and the ray
// tests work on these alone, so they need no scene and are easy to check by hand.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct WorldShape {
  enum class Kind : std::uint8_t { Box, Sphere };

  Kind kind = Kind::Box;
  Vector3 center{0, 0, 0};
  glm::mat3 axes{1.0f};          // box: unit axes as columns
  Vector3 halfExtents{0, 0, 0};  // box: half the size along each of its axes
  float radius = 0;              // sphere
  Bounds bounds;                 // the world box around it, kept up to date by the setters

  static WorldShape Box(const Vector3& center, const glm::mat3& axes, const Vector3& half);
  static WorldShape Sphere(const Vector3& center, float radius);
  void SetBox(const Vector3& center, const glm::mat3& axes, const Vector3& half);
  void SetSphere(const Vector3& center, float radius);
  // Touching counts as overlapping, as it does for Bounds.
  static bool Overlap(const WorldShape& a, const WorldShape& b);
  // The first point where a ray from `origin` along the unit `direction` enters the shape, up
  // to `maxDistance`. A ray that starts inside the shape does not hit it (a camera inside a
  // zone must still be able to tap what lies beyond).
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
               Vector3& normal) const;
};

}  // namespace engine
