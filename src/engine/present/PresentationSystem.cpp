// The per-frame advance of animators, particle effects, sound clips and floating labels.
#include "engine/present/PresentationSystem.h"

#include <algorithm>

#include "engine/present/Animator.h"
#include "engine/present/AudioSource.h"
#include "engine/present/HudText.h"
#include "engine/present/ParticleSystem.h"

namespace engine {

PresentationSystem::PresentationSystem(Scene& scene) : SceneSystem(scene) {
  animators_.items.reserve(64);
  particles_.items.reserve(64);
  sources_.items.reserve(8);
  huds_.items.reserve(4);
}

template <class T>
void PresentationSystem::Add(List<T>& list, T* item) {
  // An item already listed is left alone, so adding it twice doesn't advance it twice a frame.
  if (std::find(list.items.begin(), list.items.end(), item) == list.items.end()) {
    list.items.push_back(item);
  }
}

template <class T>
void PresentationSystem::Remove(List<T>& list, T* item) {
  auto it = std::find(list.items.begin(), list.items.end(), item);
  if (it == list.items.end()) return;
  // Erasing during a walk would shift later items down: with index 1 erased while i is 1, the next
  // item moves into slot 1 and misses its turn.
  if (stepping_) {
    // Leave a hole; the walk in progress skips it and compacts afterwards.
    *it = nullptr;
    list.holes = true;
  } else {
    list.items.erase(it);
  }
}

template <class T>
std::size_t PresentationSystem::Count(const List<T>& list) {
  // Holes are left out, so a count asked for in the middle of a walk is still right.
  return static_cast<std::size_t>(
      std::count_if(list.items.begin(), list.items.end(), [](const T* p) { return p != nullptr; }));
}

template <class T>
void PresentationSystem::Step(List<T>& list, float dt) {
  // The length is fixed up front, so items appended during this walk wait for the next one.
  // Indexing stays valid when an append reallocates the vector, and removals can't shorten it
  // while stepping_ is set.
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (T* item = list.items[i]) item->Advance(dt);
  }
}

void PresentationSystem::Add(Animator& a) {
  Add(animators_, &a);
}
void PresentationSystem::Remove(Animator& a) {
  Remove(animators_, &a);
}
void PresentationSystem::Add(ParticleSystem& p) {
  Add(particles_, &p);
}
void PresentationSystem::Remove(ParticleSystem& p) {
  Remove(particles_, &p);
}
void PresentationSystem::Add(AudioSource& s) {
  Add(sources_, &s);
}
void PresentationSystem::Remove(AudioSource& s) {
  Remove(sources_, &s);
}
void PresentationSystem::Add(HudText& h) {
  Add(huds_, &h);
}
void PresentationSystem::Remove(HudText& h) {
  Remove(huds_, &h);
}

std::size_t PresentationSystem::animatorCount() const {
  return Count(animators_);
}
std::size_t PresentationSystem::particleSystemCount() const {
  return Count(particles_);
}
std::size_t PresentationSystem::audioSourceCount() const {
  return Count(sources_);
}
std::size_t PresentationSystem::hudTextCount() const {
  return Count(huds_);
}

void PresentationSystem::LateStep(float dt) {
  // One flag covers all four lists, because an item advanced in one list may cause a removal from
  // another, whether that one has been walked yet or not.
  stepping_ = true;
  // Animators first: their events may play effects, which then run this frame like any other.
  Step(animators_, dt);
  Step(particles_, dt);
  Step(sources_, dt);
  Step(huds_, dt);
  stepping_ = false;
  // Runs only after the last walk, when no index into a list is in use. Erasing the nulls keeps
  // the remaining items in order, and a list without holes is not scanned.
  auto compact = [](auto& list) {
    if (!list.holes) return;
    std::erase(list.items, nullptr);
    list.holes = false;
  };
  compact(animators_);
  compact(particles_);
  compact(sources_);
  compact(huds_);
}

}  // namespace engine
