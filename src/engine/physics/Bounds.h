// An axis-aligned box in world space: what Collider::bounds() answers, and what the contact
// search compares before it looks at the real shapes.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size on each axis

  static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // Touching counts: a point on the surface is inside, boxes that share a face intersect.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // Grows the box to take in `point`.
  void Encapsulate(const Vector3& point);
};

}  // namespace engine
