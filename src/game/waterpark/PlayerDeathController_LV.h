// The six replacement-figure behaviours, by the names the scene uses; they differ only in the
// stage (and so the layer) they belong to.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "game/waterpark/PlayerDeathController.h"

class PlayerDeathController_LV1 final : public PlayerDeathController {
 public:
  PlayerDeathController_LV1() : PlayerDeathController(0) {}
};
class PlayerDeathController_LV2 final : public PlayerDeathController {
 public:
  PlayerDeathController_LV2() : PlayerDeathController(1) {}
};
class PlayerDeathController_LV3 final : public PlayerDeathController {
 public:
  PlayerDeathController_LV3() : PlayerDeathController(2) {}
};
class PlayerDeathController_LV4 final : public PlayerDeathController {
 public:
  PlayerDeathController_LV4() : PlayerDeathController(3) {}
};
class PlayerDeathController_LV5 final : public PlayerDeathController {
 public:
  PlayerDeathController_LV5() : PlayerDeathController(4) {}
};
class PlayerDeathController_LV6 final : public PlayerDeathController {
 public:
  PlayerDeathController_LV6() : PlayerDeathController(5) {}
};

// Adds stage `stage`'s class (0 .. 5: PlayerDeathController_LV1 .. _LV6) to `obj`, for code that
// builds the stages in a loop.
inline PlayerDeathController* AddPlayerDeathController(engine::GameObject& obj, int stage) {
  switch (stage) {
    case 0:
      return obj.AddComponent<PlayerDeathController_LV1>();
    case 1:
      return obj.AddComponent<PlayerDeathController_LV2>();
    case 2:
      return obj.AddComponent<PlayerDeathController_LV3>();
    case 3:
      return obj.AddComponent<PlayerDeathController_LV4>();
    case 4:
      return obj.AddComponent<PlayerDeathController_LV5>();
    case 5:
      return obj.AddComponent<PlayerDeathController_LV6>();
    default:
      throw std::out_of_range("AddPlayerDeathController: no park stage of index " +
                              std::to_string(stage));
  }
}
