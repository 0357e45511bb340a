// Particle effect state: play, pause, stop, clear, and the clock that ends it.
#include "engine/present/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/PresentationSystem.h"

namespace engine {
namespace {
// Depth first without building a list: effects are played from per-frame code.
template <class Fn>
void VisitSystems(GameObject& obj, Fn& fn) {
  for (const auto& c : obj.components()) {
    // Effects already marked for destruction are passed over, so a call on the tree can't start
    // them again.
    if (auto* ps = c->As<ParticleSystem>(); ps && !ps->destroyRequested()) fn(*ps);
  }
  for (Transform* child : obj.transform().children()) VisitSystems(child->gameObject(), fn);
}
}  // namespace

// With children, the walk starts at this object and reaches this effect through the component
// list, along with any other effect on the same object.
template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  VisitSystems(gameObject(), fn);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}
void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps.PauseSelf(); });
}
void ParticleSystem::Stop(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps.StopSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
  if (!isActiveAndEnabled() || state_ == State::Playing) return;
  // Only a start from stopped resets the clocks and counts as a play; a paused effect goes on from
  // where it was.
  if (state_ == State::Stopped) {
    time_ = elapsed_ = sinceClear_ = 0;
    ++playCount_;
  }
  state_ = State::Playing;
}

void ParticleSystem::PauseSelf() {
  if (state_ == State::Playing) state_ = State::Paused;
}

// Only the cycle position goes back to 0. elapsed_ and sinceClear_ keep their values until the
// next start, or a Clear for the latter.
void ParticleSystem::StopSelf() {
  state_ = State::Stopped;
  time_ = 0;
}

void ParticleSystem::ClearSelf() {
  sinceClear_ = 0;
}

void ParticleSystem::OnEnable() {
  scene().System<PresentationSystem>().Add(*this);
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  if (auto* p = scene().FindSystem<PresentationSystem>()) p->Remove(*this);
  StopSelf();
  ClearSelf();
}

void ParticleSystem::Advance(float dt) {
  if (state_ != State::Playing) return;
  // A negative speed counts as 0, so the clocks never run backwards for a positive dt.
  const float step = dt * std::max(0.0f, main.simulationSpeed);
  time_ += step;
  elapsed_ += step;
  sinceClear_ += step;
  if (time_ < main.duration) return;
  // The remainder carries the overshoot into the next cycle: with duration 5, a time of 5.2
  // becomes 0.2. A duration of 0 has no remainder to take, so such an effect stops even when set
  // to loop.
  if (main.loop && main.duration > 0) {
    time_ = std::fmod(time_, main.duration);
  } else {
    StopSelf();
  }
}

}  // namespace engine
