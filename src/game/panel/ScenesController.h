// The world switch. Switching saves the new world's name as the current world, so every
// world-scoped saved value (coins, progress, upgrade, ornament and venue levels, the minute
// reward) reads and writes that world's copy from then on; it shows that world's root and hides
// the others, and refreshes the upgrade buttons and the minute-reward timer at once. The
// level-up number and the park's stages are the same in every world.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"
#include "game/frame/SecenesType.h"

namespace engine {
class GameObject;
}

class ScenesController : public engine::Component {
 public:
  // The one controller, set on creation.
  static ScenesController* Instance;

  // Scene settings the switch itself does not use: an event for the scene's own bindings, and
  // the world roots.
  engine::UIEvent ChangeScenariosCallBack;
  std::vector<engine::GameObject*> Scenes;

  void Awake() override;
  void OnDestroy() override;

  void ChangeScenarios(SecenesType secenesType);
};
