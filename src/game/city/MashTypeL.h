// One entry of the cleaning vehicle's pickup effects: the effect template played on the vehicle
// when it sweeps up a piece of this garbage kind.
#pragma once

#include "game/city/GarbageType.h"

namespace engine {
class Template;
}

struct MashTypeL {
  GarbageType garbageType = GarbageType::garbage_1;
  const engine::Template* ps = nullptr;
};
