// A stage's ride-start zone: when the object it waits for enters, the stage's waiting rider
// sets off (unless it is already falling). Every entry also splashes, except a replacement
// figure's ("Death" in its name).
//
// How the scene wires it: on a trigger zone (with a collider the entering object's rigidbody
// reports to). lvWaterPark is the stage; Tags the tag of the object whose entry starts the
// rider; particleSystem the splash effects, of which the one at index 1 plays (with a single
// effect, that one).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/waterpark/LvWaterPark.h"

namespace engine {
class ParticleSystem;
}

class SendPayerEvents : public engine::Component {
 public:
  LvWaterPark lvWaterPark = LvWaterPark::lv1;
  std::string Tags;
  std::vector<engine::ParticleSystem*> particleSystem;

  void OnTriggerEnter(engine::Collider& other) override;
};
