// Euler conversions and small helpers.
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

// Converts between Euler angles in degrees and quaternions, with small helpers for aiming,
// blending and comparing. Euler multiplies three AngleAxis turns, and ToEuler reads the angles
// back from the matrix of that same product, so the two must change together. A zero-length axis
// yields the identity.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  float len = glm::length(axis);
  if (len <= 0) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quaternion Euler(const Vector3& d) {
  Quaternion qx = AngleAxis(d.x, {1, 0, 0});
  Quaternion qy = AngleAxis(d.y, {0, 1, 0});
  Quaternion qz = AngleAxis(d.z, {0, 0, 1});
  return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  // Rotation matrix of q; for R = Ry * Rx * Rz: m[2][1] (row 1, col 2) = -sin(x).
  glm::mat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row].
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Beyond about 89.2 degrees of x, both arguments of each atan2 here approach zero and the angles
  // turn to noise.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -30 becomes 330; a tiny negative such as -0.00001 ends as 0, not
    // 360.
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f - 1e-4f) w = 0;
    return w;
  };
  return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::length(forward) < 1e-6f) return Identity();
  Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so the x axis stands in.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence abs; min keeps acos in its domain.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Clamp01(t);
}
float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
bool Approximately(float a, float b) {
  return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace engine::math
