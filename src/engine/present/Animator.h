// Which animation an object is playing and how far into it it is. The rules play states by
// name ("In", "Out", a press bounce); the renderer poses the model from the pose the current
// state declares (currentPose) and the time into it.
//
// An animator may be given its states (AddState): then it knows their lengths, moves on to a
// state's `next` when a one-shot clip ends, fires the clips' events, starts in defaultState (or
// the first state added) when enabled, or when its first state is added if it was enabled
// before (so set defaultState first), and warns about a Play of a name it does not have.
// Without states it
// accepts any name as an endless clip, which is enough for objects whose look is not animated
// headless.
//
// Play(name) on the state already playing carries on where it is; Play(name, normalizedTime)
// always jumps. Every accepted Play is recorded (lastPlayed, playCount), also while the
// animator is disabled or its object inactive: the state is then taken up, but time only runs
// while it is enabled. Disabling rewinds to the default state for the next enable, unless
// keepAnimatorStateOnDisable is set or a state was played while it was off.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/present/AnimatorState.h"

namespace engine {

class Animator : public Component {
 public:
  // Multiplies the clip time; 0 or below holds the pose.
  float speed = 1;
  std::string defaultState;
  bool keepAnimatorStateOnDisable = false;

  // Throws std::invalid_argument for an empty or repeated name or a length not above 0.
  void AddState(AnimatorState state);
  bool HasState(std::string_view name) const;
  const std::vector<AnimatorState>& states() const { return states_; }

  void Play(std::string_view stateName);
  void Play(std::string_view stateName, float normalizedTime);

  const std::string& currentState() const { return current_; }
  bool IsInState(std::string_view name) const { return current_ == name; }
  // Seconds into the current state (grows past the length: a looping clip counts its loops).
  float stateTime() const { return stateTime_; }
  // stateTime / length; 0 for a state without a length.
  float normalizedTime() const;
  // The pose the current state declares; None for a name the animator has no state of.
  AnimationPose currentPose() const {
    const AnimatorState* s = CurrentDef();
    return s ? s->pose : AnimationPose::None;
  }
  const std::string& lastPlayed() const { return lastPlayed_; }
  std::int64_t playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the presentation system once a frame with the game's dt.
  void Advance(float dt);

 private:
  int IndexOf(std::string_view name) const;
  const AnimatorState* Find(std::string_view name) const;
  const AnimatorState* CurrentDef() const;
  const std::string& StartState() const;
  void Enter(std::string_view name, float seconds);
  bool Accept(std::string_view stateName);
  void FireEvent(const AnimationEvent& e);

  std::vector<AnimatorState> states_;
  std::string current_;
  int currentIndex_ = -1;  // into states_; an index, so a copy of the animator is whole
  float stateTime_ = 0;
  std::string lastPlayed_;
  std::int64_t playCount_ = 0;
  std::uint64_t entered_ = 0;  // bumped on every state change, so events can tell
  bool rewindOnEnable_ = true;
};

}  // namespace engine
