// The end-of-line trigger of the left side queue: the first contact stops that queue for good.
//
// How the scene wires it: on a trigger collider at the end of the side queue's path; the
// side-queue visitors (or this object) need a rigidbody for the contact to be reported.
#pragma once

#include "engine/core/Component.h"

class QueuePlayerLeft : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
