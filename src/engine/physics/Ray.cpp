// Rays: the direction is normalised once here, so every cast measures in world units.
#include "engine/physics/Ray.h"

namespace engine {

Ray::Ray(const Vector3& origin, const Vector3& direction) : origin_(origin) {
  const float len = glm::length(direction);
  // A zero direction stays zero: Physics::Raycast refuses it with a message.
  direction_ = len > 0 ? direction / len : Vector3(0, 0, 0);
}

}  // namespace engine
