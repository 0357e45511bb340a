// A half-line in world space for the ray casts: where it starts and the way it goes. The
// direction is kept at unit length so that a hit's distance is in world units.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Ray {
 public:
  Ray() = default;
  // `direction` need not be unit length. A zero or not finite one gives a ray with no
  // direction, which hits nothing.
  Ray(const Vector3& origin, const Vector3& direction);

  const Vector3& origin() const { return origin_; }
  const Vector3& direction() const { return direction_; }
  // The point `distance` units along the ray.
  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector3 origin_{0, 0, 0};
  Vector3 direction_{0, 0, 1};
};

}  // namespace engine
