// Ray casts against the current scene's colliders, for game code that has no scene at hand
// (a tap handler casting from Camera::main()). Same rules as PhysicsSystem::Raycast.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = engine::kAllLayers;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider hit, triggers included unless told otherwise. A ray with no direction
  // (a screen point off the screen) hits nothing. Throws std::logic_error when no scene runs.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kAllLayers,
                      TriggerQuery triggers = TriggerQuery::Collide);
  // Every collider hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            std::uint32_t layerMask = kAllLayers,
                                            TriggerQuery triggers = TriggerQuery::Collide);
};

}  // namespace engine
