// Shows the cleaning vehicle of the current tools level and hides the others: the city has one
// machine per tools level (the current city's tool object lists their animators in PlayerAnim),
// bigger as the tools rise. The street's pace follows the animation speed of the vehicle on
// show.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class CleanerVehicles : public engine::Component {
 public:
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }

  // The animator of the vehicle on show, or nullptr while the current level has none.
  engine::Animator* shown() const { return shown_.get(); }
  // Its animation speed; the last one known while no vehicle is on show.
  float speed() const;

 private:
  void Refresh();

  engine::Ref<engine::Animator> shown_;
  float lastSpeed_ = 1;
};
