// World boxes: building from corners, containment and overlap.
#include "engine/physics/Bounds.h"

#include <cmath>

namespace engine {

// Boxes are held as centre and half size, so containment and overlap compare centre distances with
// extents on each axis.
Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 d = glm::abs(other.center - center);
  const Vector3 r = extents + other.extents;
  return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

// Points already inside change nothing; on one axis, 0 to 2 with point 5 becomes centre 2.5,
// extent 2.5.
void Bounds::Encapsulate(const Vector3& point) {
  *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

}  // namespace engine
