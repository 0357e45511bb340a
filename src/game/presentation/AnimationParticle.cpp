// Effects played by animation events.
#include "game/presentation/AnimationParticle.h"

#include "engine/present/ParticleSystem.h"

// Lets clip events start particle effects by number through the registered "PlayEffects".
AnimationParticle::AnimationParticle() {
  RegisterMethod("PlayEffects", [this](int id) { PlayEffects(id); });
}

void AnimationParticle::PlayEffects(int id) {
  // With three effects, 1 to 3 pick indexes 0 to 2, while 4 does nothing.
  if (id <= 0 || static_cast<std::size_t>(id) > effects.size()) return;
  if (engine::ParticleSystem* ps = effects[static_cast<std::size_t>(id - 1)]) ps->Play();
}
