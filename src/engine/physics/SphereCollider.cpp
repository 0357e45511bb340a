// Sphere placement.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Pose.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged(center_);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged(center_);
}

void SphereCollider::Place(const Pose& pose, WorldShape& out) const {
  const Vector3& s = pose.lossyScale;
  const float largest = std::max(std::max(std::abs(s.x), std::abs(s.y)), std::abs(s.z));
  // Most spheres sit on their object's origin: no need to transform it.
  const bool centred = IsCentred();
  out.SetSphere(centred ? pose.translation : pose.TransformPoint(center_),
                std::abs(radius_) * largest);
}

}  // namespace engine
