// The world placement of one transform as the contact search needs it, in one walk up the
// hierarchy: translation, world rotation, lossy scale, the full linear part when there are
// parents, and a fingerprint of the chain of parents (so a collider notices it was re-parented
// without a hook in Transform).
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct Pose {
  Vector3 translation{0, 0, 0};
  // The translation before the root's own position is added: moving only the root moves the
  // placed object by exactly that much, which lets the physics skip placing it afresh.
  Vector3 belowRoot{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};  // world rotation alone
  Vector3 lossyScale{1, 1, 1};
  std::uint64_t chain = 0;  // same transforms up to the root <=> same value
  // With no parent the linear part is exactly rotation * scale, so it is not built: most
  // colliders in the game sit on root objects or one level down, and this runs for each of
  // them every step.
  bool root = true;
  glm::mat3 linear{1.0f};  // rotation and scale of every level; only when !root

  // Walks from `t` to the root once. Matches Transform::TransformPoint and lossyScale().
  static Pose Of(const Transform& t);

  Vector3 TransformPoint(const Vector3& p) const {
    return root ? rotation * (p * lossyScale) + translation : linear * p + translation;
  }
  // How long a unit step along local axis k is in the world.
  float AxisScale(int k) const { return root ? std::abs(lossyScale[k]) : glm::length(linear[k]); }
};

}  // namespace engine
