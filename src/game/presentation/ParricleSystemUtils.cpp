// A finished effect's object goes.
#include "game/presentation/ParricleSystemUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/ParticleSystem.h"

// Checks every frame whether the object's own particle system has stopped; without one the object
// stays.
void ParricleSystemUtils::Update() {
  auto* ps = GetComponent<engine::ParticleSystem>();
  if (ps && ps->isStopped()) scene().Destroy(&gameObject());
}
