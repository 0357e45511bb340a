// Box placement: centre through the full transform, axes from the world rotation, half sizes
// from the lengths the transform gives each edge.
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/Pose.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged(center_);
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged(center_);
}

void BoxCollider::Place(const Pose& pose, WorldShape& out) const {
  const Vector3 half(pose.AxisScale(0) * std::abs(size_.x) * 0.5f,
                     pose.AxisScale(1) * std::abs(size_.y) * 0.5f,
                     pose.AxisScale(2) * std::abs(size_.z) * 0.5f);
  const bool centred = IsCentred();
  out.SetBox(centred ? pose.translation : pose.TransformPoint(center_),
             glm::mat3_cast(pose.rotation), half);
}

}  // namespace engine
