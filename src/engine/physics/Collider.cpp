// Collider registration and the single-collider queries.
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Ties a collider to its scene's PhysicsSystem through system_, which Register sets and Unregister
// clears, so of disable, destroy and destructor the first signs off and the rest do nothing. The
// queries place the shape afresh from the transform, so they work without registration.
Collider::~Collider() {
  // Normally OnDisable has already signed off; this covers a collider torn down without it.
  if (system_) system_->Unregister(*this);
}

void Collider::OnEnable() {
  scene().System<PhysicsSystem>().Register(*this);
}

void Collider::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (system_) system_->Unregister(*this);
}

WorldShape Collider::worldShape() const {
  WorldShape s;
  Place(Pose::Of(transform()), s);
  return s;
}

Bounds Collider::bounds() const {
  return worldShape().bounds;
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      // A disabled or dying body is passed over, so the search can still reach one on a parent.
      if (c->destroyRequested() || !c->enabled()) continue;
      if (auto* body = c->As<Rigidbody>()) return body;
    }
  }
  return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!PhysicsSystem::HasDirection(ray)) return false;
  float distance;
  Vector3 normal;
  // Results go into locals first, so a miss leaves the caller's hit untouched.
  if (!worldShape().Raycast(ray.origin(), ray.direction(), maxDistance, distance, normal)) {
    return false;
  }
  hit.collider = const_cast<Collider*>(this);
  hit.distance = distance;
  hit.point = ray.GetPoint(distance);
  hit.normal = normal;
  return true;
}

}  // namespace engine
