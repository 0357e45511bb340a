// Gives a camera the safe area's vertical field of view (35 degrees, 40 on the tall iPhones once
// the start-up's safe-area step has run), when it is made and each time it is switched on.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class SafeAreaComera : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;

 private:
  void Apply();
  engine::Camera* camera_ = nullptr;
};
