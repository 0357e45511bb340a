// Rigidbody: the physics system caches which body each collider belongs to, and these hooks
// tell it when that can have changed.
#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Rigidbody::OnEnable() {
  scene().System<PhysicsSystem>().BodiesChanged();
}

void Rigidbody::OnDisable() {
  if (auto* s = scene().FindSystem<PhysicsSystem>()) s->BodiesChanged();
}

void Rigidbody::OnDestroy() {
  if (auto* s = scene().FindSystem<PhysicsSystem>()) s->BodiesChanged();
}

}  // namespace engine
