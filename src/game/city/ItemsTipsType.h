// One status tip of a block's tip group: its id (1 the speed reward, 2 the minute reward), a
// label the rules do not read, and the visual that is shown or hidden.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/city/ItemsTips.h"

namespace engine {
class GameObject;
}

struct ItemsTipsType {
  std::int32_t Id = 0;
  ItemsTips ItemsType = ItemsTips::Speed;
  engine::Ref<engine::GameObject> Tips;
};
