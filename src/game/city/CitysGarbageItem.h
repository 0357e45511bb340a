// One piece of garbage on the street. Its object carries the tag "Rubbish" and a box collider
// set as a trigger, so the cleaning vehicle finds it by contact. The kind decides the look and
// the vehicle's pickup effect; the level is the garbage level a player needs to sweep it up.
//
// How the scene wires it: the piece's first child carries its own small effect (a sparkle the
// scene's events may play), taken when the piece is first active.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/city/GarbageType.h"

namespace engine {
class ParticleSystem;
}

class CitysGarbageItem : public engine::Component {
 public:
  static constexpr const char* kTag = "Rubbish";

  GarbageType garbageType = GarbageType::garbage_1;
  std::int32_t garbageLv = 5;
  engine::Ref<engine::ParticleSystem> particleSystem;

  void Start() override;
  // Plays the piece's own effect, if it has one; for scene events.
  void OnPlayLvParticleSystem();
};
