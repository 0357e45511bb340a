// One world button of the world popup. Every frame it applies the world's unlock rule: a world
// opens at a level-up number (World_2 at 15, World_4 at 25, World_3 at 30, World_1 always);
// while it is locked the button cannot be tapped and shows its lock with the level it needs.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/SecenesType.h"

namespace engine {
class GameObject;
}

class ChangsScenariosItem : public engine::Component {
 public:
  SecenesType scenesType = SecenesType::None;
  // The unlock level caption ("Lv.15").
  engine::Ref<engine::Text> LockTextLv;
  // The lock visuals.
  std::vector<engine::GameObject*> LockObj;

  // The level-up number that opens `world` (1 for World_1), or 0 for a value that is no world.
  static int UnlockLevel(SecenesType world);

  void Update() override { RefreshUIState(); }
  void RefreshUIState();
};
