// The ornament objects of one kind along the street: element k shows from level k + 1 on.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/city/Ornamental.h"

namespace engine {
class GameObject;
}

struct OrnamentsType {
  Ornamental OrnamentType = Ornamental::none;
  std::vector<engine::Ref<engine::GameObject>> Ornaments;
};
