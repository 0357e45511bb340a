// A box collider: a centre and a size in the object's own space, so the box turns and scales
// with its transform (an oriented box in the world).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0, 0, 0))
      : center_(center), size_(size) {
    ShapeChanged(center_);
  }

  const Vector3& center() const { return center_; }
  const Vector3& size() const { return size_; }
  void SetCenter(const Vector3& center);
  // A negative size counts as its absolute value.
  void SetSize(const Vector3& size);

 protected:
  // Under a rotated parent with uneven scale the true shape is a slanted box; this takes the
  // box along the object's world rotation with the scaled lengths of its edges.
  void Place(const Pose& pose, WorldShape& out) const override;

 private:
  bool IsCentred() const { return center_.x == 0 && center_.y == 0 && center_.z == 0; }

  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
