// The street figure's mood emoji.
#include "game/presentation/PlayPS.h"

#include "engine/core/StaticRegistry.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/ParticleSystemRenderer.h"

// Registers the last awakened figure and, on request, swaps the particle picture before playing
// it.
PlayPS* PlayPS::Instances = nullptr;
ENGINE_STATIC_RESET(PlayPS_Instances, [] { PlayPS::Instances = nullptr; });

void PlayPS::Awake() {
  Instances = this;
}

void PlayPS::OnDestroy() {
  if (Instances == this) Instances = nullptr;
}

void PlayPS::PlayPs(const std::vector<std::string>& emoji, float currentMaxLevel, int garbageLv) {
  const std::size_t pick = currentMaxLevel == static_cast<float>(garbageLv) ? 0 : 1;
  // Level 5 against 5 picks picture 0. A one-picture list with unequal levels keeps the old
  // texture but still plays.
  if (systemRenderer && pick < emoji.size()) systemRenderer->material.mainTexture = emoji[pick];
  if (ps) ps->Play();
}
