// Marks an object (and the colliders on it and under it) as one that moves, so that its
// contacts are reported. There is no simulation: the game moves everything itself through
// transforms and tweens. A Rigidbody counts while it is enabled on an active object; one
// removed with Scene::Destroy counts until the end of that frame, when it is really gone.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  // Kept for the scene's sake. Without a simulation it changes nothing: kinematic bodies get
  // the same contacts as the others.
  bool isKinematic = false;

  // Tell the physics system that the set of bodies changed; sealed for the same reason.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;
};

}  // namespace engine
