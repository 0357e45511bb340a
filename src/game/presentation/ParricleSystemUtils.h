// Removes a one-shot particle effect's object once the effect has finished, so effects made for
// a moment (a sweep's sparkle, a burst) do not pile up in the scene.
#pragma once

#include "engine/core/Component.h"

class ParricleSystemUtils : public engine::Component {
 public:
  void Update() override;
};
