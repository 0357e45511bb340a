// What a ray cast reports about one collider it hit, and the options every cast shares: the
// layer mask and whether triggers count.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// Every layer: the default mask of the ray casts.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// Triggers are hit by default, as the game's tap handling expects of its stage colliders.
enum class TriggerQuery { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};   // where the ray enters the collider, world space
  Vector3 normal{0, 0, 0};  // the surface normal there, unit length
  float distance = 0;       // from the ray's origin, world units
};

}  // namespace engine
