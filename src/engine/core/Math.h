// Vector, quaternion and colour types of the engine (glm underneath) and the few conversions
// the game needs: Euler angles in degrees applied z, then x, then y, with +z forward, +y up and
// +x right.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline Quaternion Identity() {
  return Quaternion(1, 0, 0, 0);
}
// Rotation of `degrees` about `axis` (right-hand rule about the axis).
Quaternion AngleAxis(float degrees, const Vector3& axis);
// z first, then x, then y (each about the fixed axes).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
  return Euler(Vector3(x, y, z));
}
// Inverse of Euler, each angle in [0, 360).
Vector3 ToEuler(const Quaternion& q);
// Rotation that turns +z to `forward` with +y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
float Angle(const Quaternion& a, const Quaternion& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Clamp01(float v);
bool Approximately(float a, float b);

}  // namespace math
}  // namespace engine
