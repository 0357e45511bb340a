// Moves the presentation state on once a frame, after LateUpdate (LateStep): animator time and
// events, particle effects, sound clips and floating labels. Components put themselves on its
// lists while they are enabled. The lists are walked by index and compacted after the walk, so
// an animation event that switches things on or off is safe; a component enabled during the
// walk starts moving on the next frame. A steady frame allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Animator;
class AudioSource;
class HudText;
class ParticleSystem;

class PresentationSystem : public SceneSystem {
 public:
  explicit PresentationSystem(Scene& scene);

  void LateStep(float dt) override;

  void Add(Animator& a);
  void Remove(Animator& a);
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  void Add(AudioSource& s);
  void Remove(AudioSource& s);
  void Add(HudText& h);
  void Remove(HudText& h);

  // Enabled components being moved, for tools and tests.
  std::size_t animatorCount() const;
  std::size_t particleSystemCount() const;
  std::size_t audioSourceCount() const;
  std::size_t hudTextCount() const;

 private:
  template <class T>
  struct List {
    std::vector<T*> items;
    bool holes = false;
  };
  template <class T>
  static void Add(List<T>& list, T* item);
  template <class T>
  void Remove(List<T>& list, T* item);
  template <class T>
  static std::size_t Count(const List<T>& list);
  template <class T>
  void Step(List<T>& list, float dt);

  List<Animator> animators_;
  List<ParticleSystem> particles_;
  List<AudioSource> sources_;
  List<HudText> huds_;
  bool stepping_ = false;
};

}  // namespace engine
