// Animation states by name: play, time, one-shot ends, events.
#include "engine/present/Animator.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/PresentationSystem.h"

namespace engine {

void Animator::AddState(AnimatorState state) {
  if (state.name.empty()) {
    throw std::invalid_argument("Animator::AddState on '" + gameObject().name +
                                "': a state needs a name");
  }
  if (!(state.length > 0)) {
    throw std::invalid_argument("Animator::AddState(\"" + state.name + "\") on '" +
                                gameObject().name + "': the length must be above 0 seconds");
  }
  if (Find(state.name)) {
    throw std::invalid_argument("Animator::AddState(\"" + state.name + "\") on '" +
                                gameObject().name + "': there is already a state of that name");
  }
  states_.push_back(std::move(state));
  currentIndex_ = IndexOf(current_);
  // Enabled before it had states (a component added, then filled in): start now.
  if (current_.empty() && playCount_ == 0 && isActiveAndEnabled()) Enter(StartState(), 0);
}

int Animator::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimatorState* Animator::Find(std::string_view name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &states_[static_cast<std::size_t>(i)];
}

const AnimatorState* Animator::CurrentDef() const {
  return currentIndex_ < 0 ? nullptr : &states_[static_cast<std::size_t>(currentIndex_)];
}

bool Animator::HasState(std::string_view name) const {
  return Find(name) != nullptr;
}

const std::string& Animator::StartState() const {
  if (!defaultState.empty() || states_.empty()) return defaultState;
  return states_.front().name;
}

float Animator::normalizedTime() const {
  const AnimatorState* s = CurrentDef();
  return s ? stateTime_ / s->length : 0;
}

void Animator::Enter(std::string_view name, float seconds) {
  current_.assign(name);
  currentIndex_ = IndexOf(name);
  stateTime_ = seconds;
  ++entered_;
}

bool Animator::Accept(std::string_view stateName) {
  if (!states_.empty() && !Find(stateName)) {
    Debug::LogWarning("Animator on '" + gameObject().name + "': no state named '" +
                      std::string(stateName) + "'; add it with AddState or check the name");
    return false;
  }
  lastPlayed_.assign(stateName);
  ++playCount_;
  // A state chosen while switched off is what plays once switched on.
  rewindOnEnable_ = false;
  return true;
}

void Animator::Play(std::string_view stateName) {
  if (!Accept(stateName)) return;
  if (current_ != stateName) Enter(stateName, 0);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!Accept(stateName)) return;
  const AnimatorState* s = Find(stateName);
  Enter(stateName, s ? normalizedTime * s->length : 0);
}

void Animator::OnEnable() {
  if (rewindOnEnable_ || current_.empty()) Enter(StartState(), 0);
  rewindOnEnable_ = false;
  scene().System<PresentationSystem>().Add(*this);
}

void Animator::OnDisable() {
  if (auto* p = scene().FindSystem<PresentationSystem>()) p->Remove(*this);
  rewindOnEnable_ = !keepAnimatorStateOnDisable;
}

void Animator::FireEvent(const AnimationEvent& e) {
  // A copy: the receiver may add states, which moves the clip this event belongs to.
  const std::string name = e.functionName;
  // Like a message sent to the object: every component that knows the method gets it.
  bool received = false;
  const auto& comps = gameObject().components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->destroyRequested() || !c->HasMethod(name)) continue;
    received = true;
    c->CallMethod(name, e.intParameter);
  }
  if (!received) {
    Debug::LogWarning("Animation event '" + name + "' of state '" + current_ + "' on '" +
                      gameObject().name +
                      "' has no receiver; register the method with RegisterMethod");
  }
}

void Animator::Advance(float dt) {
  const float step = dt * speed;
  if (step <= 0) return;
  const float from = stateTime_;
  stateTime_ += step;
  const AnimatorState* s = CurrentDef();
  if (!s) return;
  const AnimatorState* const states = states_.data();
  const std::uint64_t entered = entered_;
  const float len = s->length;
  // Events due in [from, to): an event at 0 fires on the first frame, one at the very end on
  // the frame that reaches it.
  for (std::size_t i = 0; i < s->events.size(); ++i) {
    const AnimationEvent& e = s->events[i];
    int times = 0;
    if (s->loop) {
      times = static_cast<int>(std::ceil((stateTime_ - e.time) / len) -
                               std::ceil((from - e.time) / len));
    } else {
      times = from <= e.time && e.time < stateTime_ ? 1 : 0;
    }
    for (int k = 0; k < times; ++k) {
      FireEvent(e);
      // The event may have played another state, or added states (which moves this one);
      // stop here.
      if (entered_ != entered || states_.data() != states) return;
    }
  }
  if (!s->loop && stateTime_ >= len && !s->next.empty()) {
    if (Find(s->next)) {
      Enter(s->next, 0);
    } else if (from < len) {
      // Said once, on the frame the clip ends; it then holds its last frame.
      Debug::LogWarning("Animator on '" + gameObject().name + "': state '" + s->name +
                        "' goes on to '" + s->next + "', which it does not have");
    }
  }
}

}  // namespace engine
