// How a looping tween starts its next cycle: from the start again, or back the way it came.
#pragma once

namespace engine {

enum class LoopType {
  Restart,  // every cycle runs start to end
  Yoyo,     // cycles alternate: start to end, then end to start
};

}  // namespace engine
