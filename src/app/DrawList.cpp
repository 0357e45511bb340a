// Emptying a frame's lists without giving their memory back.
#include "app/DrawList.h"

namespace app {

void DrawList::Clear() {
  for (auto& pass : passes) {
    for (auto& v : pass) v.clear();
  }
  world.Clear();
  labels.Clear();
  backdrop = false;
  hasSky = false;
  groundBelow = -1;
  stats = {};
}

}  // namespace app
