// Narrow phase: sphere-sphere, sphere-box (closest point) and box-box (separating axes: the
// three face axes of each box and the nine edge-edge cross axes), and the ray tests.
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Added to the absolute cosines so that two nearly parallel edges, whose cross product is
// almost zero, cannot make a separating axis out of rounding noise.
constexpr float kParallelSlack = 1e-6f;

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
  const Vector3 d = b.center - a.center;
  const float r = a.radius + b.radius;
  return glm::dot(d, d) <= r * r;
}

bool SphereBox(const WorldShape& s, const WorldShape& box) {
  const Vector3 d = s.center - box.center;
  float outside = 0;  // squared distance from the sphere's centre to the box
  for (int k = 0; k < 3; ++k) {
    const float along = std::abs(glm::dot(d, box.axes[k])) - box.halfExtents[k];
    if (along > 0) outside += along * along;
  }
  return outside <= s.radius * s.radius;
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }
  }
  const Vector3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {  // a's face axes
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {  // b's face axes
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(dist) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {  // edge of a x edge of b
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(dist) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

WorldShape WorldShape::Box(const Vector3& center, const glm::mat3& axes, const Vector3& half) {
  WorldShape s;
  s.SetBox(center, axes, half);
  return s;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
  WorldShape s;
  s.SetSphere(center, radius);
  return s;
}

void WorldShape::SetBox(const Vector3& c, const glm::mat3& a, const Vector3& half) {
  kind = Kind::Box;
  center = c;
  axes = a;
  halfExtents = half;
  bounds.center = c;
  bounds.extents = glm::abs(a[0]) * half.x + glm::abs(a[1]) * half.y + glm::abs(a[2]) * half.z;
}

void WorldShape::SetSphere(const Vector3& c, float r) {
  // Only what a sphere uses is written: this runs for every moving collider every step.
  kind = Kind::Sphere;
  center = c;
  radius = r;
  bounds.center = c;
  bounds.extents = Vector3(r);
}

bool WorldShape::Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == Kind::Sphere) {
    return b.kind == Kind::Sphere ? SphereSphere(a, b) : SphereBox(a, b);
  }
  return b.kind == Kind::Sphere ? SphereBox(b, a) : BoxBox(a, b);
}

bool WorldShape::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                         float& distance, Vector3& normal) const {
  if (kind == Kind::Sphere) {
    const Vector3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (c < 0) return false;  // starts inside
    if (b > 0) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(t, 0.0f);
    const Vector3 out = origin + direction * distance - center;
    const float len = glm::length(out);
    normal = len > 0 ? out / len : -direction;
    return true;
  }

  // Slabs in the box's own frame.
  const Vector3 rel = origin - center;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int k = 0; k < 3; ++k) {
    const float o = glm::dot(rel, axes[k]);
    const float d = glm::dot(direction, axes[k]);
    const float h = halfExtents[k];
    if (std::abs(d) < 1e-12f) {
      if (std::abs(o) > h) return false;  // parallel to this slab and outside it
      continue;
    }
    float t0 = (-h - o) / d, t1 = (h - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tEnter) {
      tEnter = t0;
      enterAxis = k;
      enterSign = d > 0 ? -1.0f : 1.0f;
    }
    tExit = std::min(tExit, t1);
    if (tEnter > tExit) return false;
  }
  if (enterAxis < 0 || tEnter < 0) return false;  // starts inside (or a degenerate box)
  if (tEnter > maxDistance) return false;
  distance = tEnter;
  normal = axes[enterAxis] * enterSign;
  return true;
}

}  // namespace engine
