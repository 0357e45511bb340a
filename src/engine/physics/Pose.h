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
  // The same, and for each parent level k (1 the parent, 2 the grandparent ...) the position
  // below it: `below[k]` is level k - 1's position turned and scaled by level k, before level
  // k's own position is added. Kept only for chains of at most `capacity` parents; `levels`
  // is the number of parents kept, or -1 when the chain is deeper.
  static Pose Of(const Transform& t, Vector3* below, int capacity, int& levels);
  // The translation of a chain whose rotations, scales and parents are as they were when
  // `below` was filled by Of, and whose positions changed only from level `from` up (0 is `t`
  // itself): what lies below `from` is taken from `below`, the rest worked out afresh, bit for
  // bit what Of would give, and written back into `below`. Moving objects change only their
  // positions, so this is how most moved colliders are placed.
  static Vector3 Moved(const Transform& t, int from, Vector3* below, int levels);

  // Where a point of the object's own space lands, less the translation: what TransformPoint
  // adds the translation to.
  Vector3 Offset(const Vector3& p) const { return root ? rotation * (p * lossyScale) : linear * p; }
  Vector3 TransformPoint(const Vector3& p) const { return Offset(p) + translation; }
  // How long a unit step along local axis k is in the world.
  float AxisScale(int k) const { return root ? std::abs(lossyScale[k]) : glm::length(linear[k]); }
};

}  // namespace engine
