// One walk up the hierarchy per collider and step: the step recomputes every shape, so this is
// the hot path of the contact search.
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
  Pose p;
  p.translation = t.localPosition();
  p.rotation = t.localRotation();
  p.lossyScale = t.localScale();
  p.chain = Mix(0, &t);
  const Transform* parent = t.parent();
  if (!parent) return p;
  p.root = false;
  p.linear = Linear(t.localRotation(), t.localScale());
  for (; parent; parent = parent->parent()) {
    const glm::mat3 pl = Linear(parent->localRotation(), parent->localScale());
    p.linear = pl * p.linear;
    p.belowRoot = pl * p.translation;
    p.translation = p.belowRoot + parent->localPosition();
    p.rotation = parent->localRotation() * p.rotation;
    p.lossyScale *= parent->localScale();
    p.chain = Mix(p.chain, parent);
  }
  return p;
}

}  // namespace engine
