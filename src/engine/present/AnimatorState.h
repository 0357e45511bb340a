// One state of an animator: a named clip with a length, whether it loops, which state follows
// when a one-shot clip ends, and the events it fires on the way (a method called by name on the
// object's components at a time into the clip, as animation events do).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  // Entered when a one-shot clip ends; empty: hold the last frame.
  std::string next;
  std::vector<AnimationEvent> events;
};

}  // namespace engine
