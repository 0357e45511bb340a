// A garbage piece's own effect.
#include "game/city/CitysGarbageItem.h"

#include "engine/core/GameObject.h"
#include "engine/present/ParticleSystem.h"

// Takes the particle system from the piece's first child at start and plays it on request; a piece
// without children plays nothing.
void CitysGarbageItem::Start() {
  if (transform().childCount() > 0) {
    particleSystem = transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>();
  }
}

void CitysGarbageItem::OnPlayLvParticleSystem() {
  if (particleSystem) particleSystem->Play();
}
