// A camera's own field of view for phones with ears: the scene chooses how much more of the
// world a notched (and so taller) screen shows. On every other phone the component leaves at
// once and the camera keeps its field of view.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class SafeAreaCameraHelper : public engine::Component {
 public:
  // Vertical, in degrees.
  float fieldOfView = 90;

  void Awake() override;

 private:
  engine::Camera* camera_ = nullptr;
};
