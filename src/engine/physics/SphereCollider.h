// A sphere collider: a centre in the object's own space and a radius scaled by the largest axis
// of the object's lossy scale (so a sphere stays a sphere under uneven scale).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vector3& center = Vector3(0, 0, 0))
      : center_(center), radius_(radius) {
    ShapeChanged(center_);
  }

  const Vector3& center() const { return center_; }
  float radius() const { return radius_; }
  void SetCenter(const Vector3& center);
  // A negative radius counts as its absolute value.
  void SetRadius(float radius);

 protected:
  void Place(const Pose& pose, WorldShape& out) const override;

 private:
  bool IsCentred() const { return center_.x == 0 && center_.y == 0 && center_.z == 0; }

  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

}  // namespace engine
