// Rays: the direction is normalised once here, so every cast measures in world units.
#include "engine/physics/Ray.h"

#include <cmath>

namespace engine {

Ray::Ray(const Vector3& origin, const Vector3& direction) : origin_(origin) {
  const float len = glm::length(direction);
  // A zero or not finite direction becomes no direction, which every ray cast misses with.
  direction_ = len > 0 && std::isfinite(len) ? direction / len : Vector3(0, 0, 0);
}

}  // namespace engine
