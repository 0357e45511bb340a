// Pool, makers and the per-frame step of the tweens.
//
// Safety while callbacks run: a killed record only changes its generation (so handles go stale
// at once) and keeps its callbacks and storage until the end of the step, when it goes back to
// the free list. A callback therefore never destroys the function that is running it, and a
// record is never reused inside the step that ended it. A callback is moved out of its record
// while it runs, so setting a new one from inside it is safe too.
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Floats add up unevenly (sixty steps of 1/60 make 0.99999994): a cycle within 10 µs of its end
// is at its end, as the scene does for delayed calls.
constexpr double kTimeEpsilon = 1e-5;
// A looping tween far shorter than the frame would spin here; past this many cycles in one step
// the whole cycles left are skipped.
constexpr int kMaxCyclesPerStep = 1000;

void RequireDuration(float duration, const char* what) {
  if (!(duration >= 0) || std::isinf(duration)) {
    throw std::invalid_argument(std::string("TweenSystem::") + what + ": duration " +
                                std::to_string(duration) +
                                " is not a time; pass seconds, 0 or more (0 jumps to the end)");
  }
}

}  // namespace

TweenSystem::TweenSystem(Scene& scene) : SceneSystem(scene), life_(std::make_shared<char>(0)) {}

TweenSystem::~TweenSystem() = default;

// ---------------------------------------------------------------- pool

Tween TweenSystem::Make(TweenKind kind, Transform* target, float duration, const char* what,
                        std::size_t walkPoints, std::size_t walkSamples) {
  RequireDuration(duration, what);
  // A walk takes a record that walked before, whose path storage has grown already, the newest
  // freed whose storage is big enough if there is one; other kinds take one that never walked,
  // so that the walking records keep theirs for walks.
  const bool walk = kind == TweenKind::Path;
  std::vector<std::uint32_t>& first = walk ? freeWalkers_ : free_;
  std::vector<std::uint32_t>& second = walk ? free_ : freeWalkers_;
  if (walk) {
    longestWalk_ = std::max(longestWalk_, walkPoints);
    mostWalkSamples_ = std::max(mostWalkSamples_, walkSamples);
    for (std::size_t i = freeWalkers_.size(); i-- > 0;) {
      if (slots_[freeWalkers_[i]].FitsWalk(walkPoints, walkSamples)) {
        std::swap(freeWalkers_[i], freeWalkers_.back());
        break;
      }
    }
  }
  std::uint32_t slot;
  if (!first.empty()) {
    slot = first.back();
    first.pop_back();
  } else if (!second.empty()) {
    slot = second.back();
    second.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenState& s = slots_[slot];
  // A record that must grow grows to fit every walk made so far, so it grows once.
  if (walk && !s.FitsWalk(walkPoints, walkSamples)) s.ReserveWalk(longestWalk_, mostWalkSamples_);
  s.alive = true;
  s.kind = kind;
  s.duration = duration;
  if (target) {
    s.target = Ref<GameObject>(&target->gameObject());
    s.hasTarget = true;
  }
  active_.push_back({slot, s.generation});
  ++aliveCount_;
  return Tween(this, life_, slot, s.generation);
}

TweenState* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  TweenState& s = slots_[slot];
  return s.alive && s.generation == generation ? &s : nullptr;
}

const TweenState* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  const TweenState& s = slots_[slot];
  return s.alive && s.generation == generation ? &s : nullptr;
}

bool TweenSystem::Current(std::uint32_t slot, std::uint32_t generation, std::uint32_t run) const {
  const TweenState* s = Find(slot, generation);
  return s && s->run == run;
}

void TweenSystem::KillState(TweenState& s) {
  if (!s.alive) return;
  s.alive = false;
  ++s.generation;
  --aliveCount_;
}

// ---------------------------------------------------------------- makers

Tween TweenSystem::Move(Transform& t, const Vector3& to, float duration) {
  Tween tw = Make(TweenKind::Move, &t, duration, "Move");
  slots_[tw.slot_].to = to;
  return tw;
}

Tween TweenSystem::LocalMove(Transform& t, const Vector3& to, float duration) {
  Tween tw = Make(TweenKind::LocalMove, &t, duration, "LocalMove");
  slots_[tw.slot_].to = to;
  return tw;
}

Tween TweenSystem::Scale(Transform& t, const Vector3& to, float duration) {
  Tween tw = Make(TweenKind::Scale, &t, duration, "Scale");
  slots_[tw.slot_].to = to;
  return tw;
}

Tween TweenSystem::Scale(Transform& t, float to, float duration) {
  return Scale(t, Vector3(to), duration);
}

Tween TweenSystem::Rotate(Transform& t, const Vector3& eulerDegrees, float duration) {
  return Rotate(t, math::Euler(eulerDegrees), duration);
}

Tween TweenSystem::Rotate(Transform& t, const Quaternion& to, float duration) {
  Tween tw = Make(TweenKind::Rotate, &t, duration, "Rotate");
  slots_[tw.slot_].qTo = glm::normalize(to);
  return tw;
}

Tween TweenSystem::LocalRotate(Transform& t, const Vector3& eulerDegrees, float duration) {
  return LocalRotate(t, math::Euler(eulerDegrees), duration);
}

Tween TweenSystem::LocalRotate(Transform& t, const Quaternion& to, float duration) {
  Tween tw = Make(TweenKind::LocalRotate, &t, duration, "LocalRotate");
  slots_[tw.slot_].qTo = glm::normalize(to);
  return tw;
}

Tween TweenSystem::MakeShake(TweenKind kind, Transform& t, float duration, const Vector3& strength,
                             int vibrato, float randomness, bool fadeOut, const char* what) {
  if (vibrato < 1) {
    throw std::invalid_argument(std::string("TweenSystem::") + what + ": vibrato " +
                                std::to_string(vibrato) +
                                " must be 1 or more (kicks per second; 10 is usual)");
  }
  Tween tw = Make(kind, &t, duration, what);
  slots_[tw.slot_].shake.Build(duration, strength, vibrato, randomness, fadeOut,
                               Random::Generator());
  return tw;
}

Tween TweenSystem::ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
  return MakeShake(TweenKind::ShakePosition, t, duration, strength, vibrato, randomness, fadeOut,
                   "ShakePosition");
}

Tween TweenSystem::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
  return ShakePosition(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween TweenSystem::ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
  return MakeShake(TweenKind::ShakeRotation, t, duration, strength, vibrato, randomness, fadeOut,
                   "ShakeRotation");
}

Tween TweenSystem::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
  return ShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween TweenSystem::ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato,
                              float randomness, bool fadeOut) {
  return MakeShake(TweenKind::ShakeScale, t, duration, strength, vibrato, randomness, fadeOut,
                   "ShakeScale");
}

Tween TweenSystem::ShakeScale(Transform& t, float duration, float strength, int vibrato,
                              float randomness, bool fadeOut) {
  return ShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween TweenSystem::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  if (!onValue) {
    throw std::invalid_argument(
        "TweenSystem::Value: no callback; pass the function that takes each value");
  }
  Tween tw = Make(TweenKind::Float, nullptr, duration, "Value");
  TweenState& s = slots_[tw.slot_];
  s.fFrom = from;
  s.fTo = to;
  s.fromGiven = true;
  s.setFloat = std::move(onValue);
  return tw;
}

Tween TweenSystem::Float(std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) {
  if (!get || !set) {
    throw std::invalid_argument(
        "TweenSystem::Float: pass both a getter and a setter of the value to tween");
  }
  Tween tw = Make(TweenKind::Float, nullptr, duration, "Float");
  TweenState& s = slots_[tw.slot_];
  s.fTo = to;
  s.getFloat = std::move(get);
  s.setFloat = std::move(set);
  return tw;
}

Tween TweenSystem::Fade(std::function<Color()> get, std::function<void(const Color&)> set,
                        float toAlpha, float duration) {
  if (!get || !set) {
    throw std::invalid_argument(
        "TweenSystem::Fade: pass both a getter and a setter of the colour to fade");
  }
  Tween tw = Make(TweenKind::Fade, nullptr, duration, "Fade");
  TweenState& s = slots_[tw.slot_];
  s.fTo = toAlpha;
  s.getColor = std::move(get);
  s.setColor = std::move(set);
  return tw;
}

Tween TweenSystem::Path(Transform& t, std::span<const Vector3> waypoints, float durationOrSpeed,
                        const PathOptions& options) {
  if (waypoints.empty()) {
    throw std::invalid_argument("TweenSystem::Path on '" + t.gameObject().name +
                                "': no waypoints; give at least one point to walk to");
  }
  if (options.resolution < 1) {
    throw std::invalid_argument("TweenSystem::Path on '" + t.gameObject().name +
                                "': resolution must be 1 or more (10 suits most paths)");
  }
  if (options.speedBased && !(durationOrSpeed > 0 && !std::isinf(durationOrSpeed))) {
    throw std::invalid_argument("TweenSystem::Path on '" + t.gameObject().name + "': speed " +
                                std::to_string(durationOrSpeed) +
                                " must be above 0 (units per second)");
  }
  Tween tw = Make(
      TweenKind::Path, &t, options.speedBased ? 0.0f : durationOrSpeed, "Path", waypoints.size(),
      CatmullRomPath::SampleCount(waypoints.size() + 1, options.closed, options.resolution));
  TweenState& s = slots_[tw.slot_];
  s.waypoints.assign(waypoints.begin(), waypoints.end());
  s.pathOptions = options;
  s.relative = options.relative;
  s.speed = options.speedBased ? durationOrSpeed : 0.0f;
  return tw;
}

// ---------------------------------------------------------------- killing

int TweenSystem::KillTweensOf(const GameObject& obj, bool complete) {
  int killed = 0;
  const std::size_t n = active_.size();  // tweens made by OnComplete callbacks are left alone
  for (std::size_t i = 0; i < n; ++i) {
    Entry e = active_[i];
    TweenState* s = Find(e.slot, e.generation);
    if (!s || !s->Concerns(obj)) continue;
    KillSlot(e.slot, e.generation, complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::KillAll(bool complete) {
  int killed = 0;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry e = active_[i];
    if (!Find(e.slot, e.generation)) continue;
    KillSlot(e.slot, e.generation, complete);
    ++killed;
  }
  return killed;
}

bool TweenSystem::IsTweening(const GameObject& obj) const {
  for (const Entry& e : active_) {
    const TweenState* s = Find(e.slot, e.generation);
    if (s && s->Concerns(obj)) return true;
  }
  return false;
}

void TweenSystem::OnObjectDestroyed(GameObject& obj) {
  // The object is about to be freed: its tweens end here, silently.
  for (const Entry& e : active_) {
    TweenState* s = Find(e.slot, e.generation);
    if (s && s->Concerns(obj)) KillState(*s);
  }
}

void TweenSystem::SetTimeScale(float scale) {
  if (!(scale >= 0)) {
    throw std::invalid_argument("TweenSystem::SetTimeScale(" + std::to_string(scale) +
                                "): a time scale is 0 (frozen) or more");
  }
  timeScale_ = scale;
}

// ---------------------------------------------------------------- stepping

void TweenSystem::Step(float dt) {
  const double scaled = static_cast<double>(dt) * timeScale_;
  // Only the tweens that were there when the step began; callbacks may append more.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry e = active_[i];
    StepOne(e.slot, e.generation, scaled);
  }
  // Records that died go back to the pool, now that no callback of theirs can be running.
  std::erase_if(active_, [this](const Entry& e) {
    TweenState& s = slots_[e.slot];
    if (s.alive && s.generation == e.generation) return false;
    s.Release();
    (s.waypoints.capacity() > 0 ? freeWalkers_ : free_).push_back(e.slot);
    return true;
  });
}

template <class Sig, class... Args>
bool TweenSystem::Fire(std::uint32_t slot, std::uint32_t generation, std::uint32_t run,
                       std::function<Sig> TweenState::*callback, Args... args) {
  TweenState& s = slots_[slot];
  if (s.*callback) {
    std::function<Sig> fn = std::move(s.*callback);
    s.*callback = nullptr;
    fn(args...);
    // Hand it back unless the tween died or the callback set a new one.
    if (Find(slot, generation) && !(s.*callback)) s.*callback = std::move(fn);
  }
  return Current(slot, generation, run);
}

bool TweenSystem::ApplyAt(std::uint32_t slot, std::uint32_t generation, std::uint32_t run,
                          double cycleTime) {
  TweenState& s = slots_[slot];
  const float d = s.Apply(cycleTime);
  if (!Current(slot, generation, run)) return false;
  if (s.kind != TweenKind::Path) return true;
  const float prev = s.lastDistance;
  s.lastDistance = d;
  if (!s.onWaypoint || d == prev) return true;
  // Waypoint i is control point i + 1 (point 0 is where the walk began).
  const int count = s.path.closed() ? s.path.pointCount() : s.path.pointCount() - 1;
  if (d > prev) {
    for (int i = 0; i < count; ++i) {
      float at = s.path.DistanceOfPoint(i + 1);
      if (at > prev && at <= d && !Fire(slot, generation, run, &TweenState::onWaypoint, i)) {
        return false;
      }
    }
  } else {
    for (int i = count - 1; i >= 0; --i) {
      float at = s.path.DistanceOfPoint(i + 1);
      if (at >= d && at < prev && !Fire(slot, generation, run, &TweenState::onWaypoint, i)) {
        return false;
      }
    }
  }
  return true;
}

void TweenSystem::StepOne(std::uint32_t slot, std::uint32_t generation, double dt) {
  TweenState* s = Find(slot, generation);
  if (!s) return;
  if (s->Gone()) {
    KillState(*s);
    return;
  }
  if (!s->playing || s->complete) return;
  double d = dt * s->timeScale;
  if (d <= 0 && s->started) return;
  if (s->delayLeft > 0) {
    s->delayLeft -= d;
    if (s->delayLeft > kTimeEpsilon) return;
    d = std::max(0.0, -s->delayLeft);  // what is left of the frame after the delay runs out
    s->delayLeft = 0;
  }
  const std::uint32_t run = s->run;
  if (!s->started) {
    s->started = true;
    s->Startup();
    if (!Current(slot, generation, run)) return;
  }

  s->elapsed += d;
  int cycles = 0;
  while (!(s->duration > 0 && s->elapsed < s->duration - kTimeEpsilon)) {
    // This step runs past the end of a cycle: land exactly on it first.
    if (!ApplyAt(slot, generation, run, s->duration)) return;
    ++s->completedLoops;
    if (s->duration <= 0 || (s->loops >= 0 && s->completedLoops >= s->loops)) {
      s->complete = true;
      s->playing = false;
      s->elapsed = s->duration;
      break;
    }
    s->elapsed = std::max(0.0, s->elapsed - s->duration);
    s->lastDistance = s->Reversed() ? s->path.length() : 0.0f;  // the next cycle's beginning
    if (!Fire(slot, generation, run, &TweenState::onStepComplete)) return;
    if (++cycles >= kMaxCyclesPerStep && s->loops < 0) {
      double skipped = std::floor(s->elapsed / s->duration);
      s->elapsed -= skipped * s->duration;
      // Counted modulo an even number, so the yoyo direction survives the wrap.
      s->completedLoops =
          static_cast<int>(std::fmod(s->completedLoops + skipped, static_cast<double>(1 << 30)));
      cycles = 0;
    }
  }
  if (!s->complete && !ApplyAt(slot, generation, run, s->elapsed)) return;
  if (!Fire(slot, generation, run, &TweenState::onUpdate)) return;
  if (!s->complete) return;
  if (!Fire(slot, generation, run, &TweenState::onStepComplete)) return;
  if (!Fire(slot, generation, run, &TweenState::onComplete)) return;
  if (s->autoKill) KillState(*s);
}

// ---------------------------------------------------------------- handle operations

void TweenSystem::KillSlot(std::uint32_t slot, std::uint32_t generation, bool complete) {
  if (complete) {
    CompleteSlot(slot, generation, true);
    return;
  }
  if (TweenState* s = Find(slot, generation)) KillState(*s);
}

void TweenSystem::CompleteSlot(std::uint32_t slot, std::uint32_t generation, bool kill) {
  TweenState* s = Find(slot, generation);
  if (!s) return;
  if (s->Gone()) {  // nothing left to finish: end it quietly
    KillState(*s);
    return;
  }
  if (s->complete) {
    if (kill) KillState(*s);
    return;
  }
  // A new run: a step of this tween that is underway (we may be inside its OnUpdate) stops.
  const std::uint32_t run = ++s->run;
  s->delayLeft = 0;
  if (!s->started) {
    s->started = true;
    s->Startup();
    if (!Current(slot, generation, run)) return;
  }
  // The end of the last cycle; a tween that loops forever ends after its current forward leg.
  const int lastCycle = s->loops >= 0 ? std::max(s->loops, 1) - 1 : 0;
  s->completedLoops = lastCycle;
  if (!ApplyAt(slot, generation, run, s->duration)) return;
  s->completedLoops = lastCycle + 1;
  s->complete = true;
  s->playing = false;
  s->elapsed = s->duration;
  if (!Fire(slot, generation, run, &TweenState::onUpdate)) return;
  if (!Fire(slot, generation, run, &TweenState::onComplete)) return;
  if (kill || s->autoKill) KillState(*s);
}

void TweenSystem::RestartSlot(std::uint32_t slot, std::uint32_t generation) {
  TweenState* s = Find(slot, generation);
  if (!s) return;
  if (s->Gone()) {
    KillState(*s);
    return;
  }
  ++s->run;
  s->complete = false;
  s->playing = true;
  s->completedLoops = 0;
  s->elapsed = 0;
  s->delayLeft = s->delay;
  if (s->started) {
    // The target goes back to where the tween took it from; no waypoint is "reached".
    s->Apply(0);
    s->lastDistance = 0;
  }
}

void TweenSystem::GotoSlot(std::uint32_t slot, std::uint32_t generation, float seconds,
                           bool andPlay) {
  TweenState* s = Find(slot, generation);
  if (!s) return;
  if (s->Gone()) {
    KillState(*s);
    return;
  }
  const std::uint32_t run = ++s->run;
  s->delayLeft = 0;
  if (!s->started) {
    s->started = true;
    s->Startup();
    if (!Current(slot, generation, run)) return;
  }
  double t = std::max(0.0, static_cast<double>(seconds));
  int cycle = 0;
  if (s->duration > 0) {
    double whole = std::floor(t / s->duration);
    if (s->loops >= 0 && whole >= std::max(s->loops, 1)) {
      // At or past the end: park on the end of the last cycle; the next step completes it.
      cycle = std::max(s->loops, 1) - 1;
      t = s->duration;
    } else {
      cycle = static_cast<int>(std::min(whole, 1e9));
      t -= whole * s->duration;
    }
  }
  s->complete = false;
  s->completedLoops = cycle;
  s->elapsed = t;
  s->lastDistance = s->Apply(t);
  s->playing = andPlay;
}

}  // namespace engine
