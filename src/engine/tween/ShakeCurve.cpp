// Building the kicks of a shake from the game's random generator, and reading the offset between
// two kicks by straight interpolation.
#include "engine/tween/ShakeCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Keeps only the axes the shake may move, then makes the direction unit length again.
Vector3 Masked(const Vector3& v, const Vector3& mask) {
  Vector3 m = v * mask;
  float len = glm::length(m);
  return len > 1e-6f ? m / len : Vector3(0);
}

Vector3 RandomDirection(Rng& rng, const Vector3& mask) {
  for (int tries = 0; tries < 8; ++tries) {
    Vector3 d =
        Masked({rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)}, mask);
    if (d != Vector3(0)) return d;
  }
  return Masked(Vector3(1, 1, 1), mask);
}

}  // namespace

void ShakeCurve::Build(float duration, const Vector3& strength, int vibrato, float randomness,
                       bool fadeOut, Rng& rng) {
  const int kicks = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
  const Vector3 mask(strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f,
                     strength.z != 0 ? 1.0f : 0.0f);
  offsets_.clear();
  offsets_.push_back(Vector3(0));
  Vector3 dir = RandomDirection(rng, mask);
  for (int k = 0; k < kicks; ++k) {
    if (k > 0) {
      // Swing back the other way, turned about a random axis by up to `randomness` degrees.
      Vector3 axis = glm::cross(dir, RandomDirection(rng, Vector3(1)));
      float angle = rng.Range(-randomness, randomness);
      Vector3 turned = glm::length(axis) > 1e-6f ? math::AngleAxis(angle, axis) * -dir : -dir;
      Vector3 next = Masked(turned, mask);
      dir = next != Vector3(0) ? next : -dir;
    }
    float size = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(kicks) : 1.0f;
    offsets_.push_back(dir * strength * size);
  }
  offsets_.push_back(Vector3(0));
}

Vector3 ShakeCurve::OffsetAt(float t) const {
  if (offsets_.size() < 2) return Vector3(0);
  t = std::clamp(t, 0.0f, 1.0f);
  const auto segments = static_cast<float>(offsets_.size() - 1);
  float u = t * segments;
  auto i = std::min(static_cast<std::size_t>(u), offsets_.size() - 2);
  float f = u - static_cast<float>(i);
  return offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f;
}

}  // namespace engine
