// The mood of a figure on the city's street: when the cleaning vehicle brushes past it, an emoji
// particle pops over it, happy once the player's garbage level has reached the top level, sorry
// before that. The city, which holds the emoji pictures and reads the levels, passes them in.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
class ParticleSystemRenderer;
}  // namespace engine

class PlayPS : public engine::Component {
 public:
  // The one made last.
  static PlayPS* Instances;

  engine::ParticleSystem* ps = nullptr;
  engine::ParticleSystemRenderer* systemRenderer = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Plays the emoji: picture 0 of `emoji` when `currentMaxLevel` equals `garbageLv` (compared as
  // floats), picture 1 otherwise. A picture the list does not have leaves the last one shown.
  void PlayPs(const std::vector<std::string>& emoji, float currentMaxLevel, int garbageLv);
};
