// One state of an animator: a named clip with a length, whether it loops, which state follows
// when a one-shot clip ends, and the events it fires on the way (a method called by name on the
// object's components at a time into the clip, as animation events do), and the pose a renderer
// without clips shows for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
  // Passed to a method that takes an int (which effect to play, say).
  int intParameter = 0;
};

// A figure's motion, for a renderer that has no clips: the scene says which one stands for each
// state, so a state's name is free to be whatever the rules call it.
enum class AnimationPose : std::uint8_t {
  None,  // stands as it is
  Walk,  // bobs and waddles at a walking pace
  Idle,  // breathes
  Jump,  // one hop over the state's length
  Drop,  // tips over and sinks over the state's length
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  // Entered when a one-shot clip ends; empty: hold the last frame.
  std::string next;
  std::vector<AnimationEvent> events;
  AnimationPose pose = AnimationPose::None;
};

}  // namespace engine
