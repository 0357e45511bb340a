// An ornament object's income effect, played when the venue-stands popup closes after its kind
// was bought.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

class CitysOrnamentsIncome : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> particleSystem;
};
