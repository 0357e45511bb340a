// The minute reward's countdown label: every frame it shows the controller's last formatted
// remaining time. Its container is shown and hidden by the controller (OpenTimer, CloseTimer).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class Timer : public engine::Component {
 public:
  engine::Text* timer = nullptr;

  void Update() override;
};
