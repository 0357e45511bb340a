// The six stage visitor behaviours, by the names the scene and the rules use. They differ only
// in their stage; everything else is PlayerWaterPark, driven by the stage table.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "game/waterpark/PlayerWaterPark.h"

class PlayerWaterPark_LV1 final : public PlayerWaterPark {
 public:
  PlayerWaterPark_LV1() : PlayerWaterPark(0) {}
};
class PlayerWaterPark_LV2 final : public PlayerWaterPark {
 public:
  PlayerWaterPark_LV2() : PlayerWaterPark(1) {}
};
class PlayerWaterPark_LV3 final : public PlayerWaterPark {
 public:
  PlayerWaterPark_LV3() : PlayerWaterPark(2) {}
};
class PlayerWaterPark_LV4 final : public PlayerWaterPark {
 public:
  PlayerWaterPark_LV4() : PlayerWaterPark(3) {}
};
class PlayerWaterPark_LV5 final : public PlayerWaterPark {
 public:
  PlayerWaterPark_LV5() : PlayerWaterPark(4) {}
};
class PlayerWaterPark_LV6 final : public PlayerWaterPark {
 public:
  PlayerWaterPark_LV6() : PlayerWaterPark(5) {}
};

// Adds stage `stage`'s class (0 .. 5: PlayerWaterPark_LV1 .. _LV6) to `obj`, for code that builds
// the stages in a loop.
inline PlayerWaterPark* AddPlayerWaterPark(engine::GameObject& obj, int stage) {
  switch (stage) {
    case 0:
      return obj.AddComponent<PlayerWaterPark_LV1>();
    case 1:
      return obj.AddComponent<PlayerWaterPark_LV2>();
    case 2:
      return obj.AddComponent<PlayerWaterPark_LV3>();
    case 3:
      return obj.AddComponent<PlayerWaterPark_LV4>();
    case 4:
      return obj.AddComponent<PlayerWaterPark_LV5>();
    case 5:
      return obj.AddComponent<PlayerWaterPark_LV6>();
    default:
      throw std::out_of_range("AddPlayerWaterPark: no park stage of index " +
                              std::to_string(stage));
  }
}
