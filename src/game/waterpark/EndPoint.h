// A vehicle's end point: every collision with a body tagged "Car" pays the speed level's
// Capacity (doubled, with four "x2" coin labels, while the double income runs) into the coins
// and the level-up progress, and plays the current world root's particle effect.
//
// How the scene wires it: on an object with a solid collider; the car needs a solid collider
// and one of the two a rigidbody.
#pragma once

#include "engine/core/Component.h"

class EndPoint : public engine::Component {
 public:
  void OnCollisionEnter(engine::Collider& other) override;
};
