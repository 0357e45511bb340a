// Lets an animation play one of a list of particle effects: an event of the clip calls
// PlayEffects with the effect's number, counted from 1 (0 or less plays nothing).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class AnimationParticle : public engine::Component {
 public:
  std::vector<engine::ParticleSystem*> effects;

  AnimationParticle();
  void PlayEffects(int id);
};
