// The static ray casts: the current scene's physics system, if it has one yet.
#include "engine/physics/Physics.h"

#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
PhysicsSystem* System(const char* what) {
  Scene* s = Scene::Current();
  if (!s) throw std::logic_error(std::string(what) + ": no scene is running; create a Scene first");
  return s->FindSystem<PhysicsSystem>();  // none yet: no collider was ever enabled
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      TriggerQuery triggers) {
  PhysicsSystem* sys = System("Physics::Raycast");
  if (!sys) return false;
  return sys->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            std::uint32_t layerMask, TriggerQuery triggers) {
  PhysicsSystem* sys = System("Physics::RaycastAll");
  if (!sys) return {};
  return sys->RaycastAll(ray, maxDistance, layerMask, triggers);
}

}  // namespace engine
