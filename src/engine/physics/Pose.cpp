// One walk up the hierarchy per placed collider: the contact search places every collider whose
// chain changed, so this is its hot path.
#include "engine/physics/Pose.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {

std::uint64_t Mix(std::uint64_t h, const Transform* t) {
  // Only ever compared for equality, never ordered, so pointer values cannot leak into the
  // order of events.
  h ^= reinterpret_cast<std::uintptr_t>(t) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

glm::mat3 Linear(const Quaternion& q, const Vector3& s) {
  const glm::mat3 r = glm::mat3_cast(q);
  return glm::mat3(r[0] * s.x, r[1] * s.y, r[2] * s.z);
}

}  // namespace

Pose Pose::Of(const Transform& t) {
  int levels;
  return Of(t, nullptr, 0, levels);
}

Pose Pose::Of(const Transform& t, Vector3* below, int capacity, int& levels) {
  Pose p;
  p.translation = t.localPosition();
  p.rotation = t.localRotation();
  p.lossyScale = t.localScale();
  p.chain = Mix(0, &t);
  levels = 0;
  const Transform* parent = t.parent();
  if (!parent) return p;
  p.root = false;
  p.linear = Linear(t.localRotation(), t.localScale());
  for (; parent; parent = parent->parent()) {
    const glm::mat3 pl = Linear(parent->localRotation(), parent->localScale());
    p.linear = pl * p.linear;
    const Vector3 belowParent = pl * p.translation;
    p.translation = belowParent + parent->localPosition();
    p.rotation = parent->localRotation() * p.rotation;
    p.lossyScale *= parent->localScale();
    p.chain = Mix(p.chain, parent);
    if (++levels <= capacity) below[levels] = belowParent;
  }
  if (levels > capacity) levels = -1;
  return p;
}

Vector3 Pose::Moved(const Transform& t, int from, Vector3* below, int levels) {
  const Transform* level = &t;
  for (int k = 0; k < from; ++k) level = level->parent();
  // The same steps as Of, from the lowest level that moved.
  Vector3 translation = from == 0 ? level->localPosition() : below[from] + level->localPosition();
  for (int k = from + 1; k <= levels; ++k) {
    level = level->parent();
    below[k] = Linear(level->localRotation(), level->localScale()) * translation;
    translation = below[k] + level->localPosition();
  }
  return translation;
}

}  // namespace engine
