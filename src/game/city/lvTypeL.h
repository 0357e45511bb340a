// One level of the character venue and the boost effect that plays while the city is sped up
// at that level. Only the effect is used by the rules; the object is the level's look.
#pragma once

#include "engine/core/Object.h"
#include "game/city/lvType.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

struct lvTypeL {
  lvType lv = lvType::lv_1;
  engine::Ref<engine::GameObject> lvobj;
  engine::Ref<engine::ParticleSystem> ps;
};
