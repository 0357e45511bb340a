// The feedback effects' small behaviours and recipes, shared by the park, the city and the
// rewards: a sound that goes with an effect, a fireworks show of staggered shells, the touch
// sparkle that bursts once where the finger lands, and the bobbing hint hand. They only move
// and play what the scene shows; no rule reads them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace scene {

// Sound clips the front end makes (the names of its synthesised effects).
namespace clips {
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kBuild = "build";
inline constexpr const char* kSplash = "splash";
inline constexpr const char* kUfo = "ufo";
inline constexpr const char* kBurst = "burst";
}  // namespace clips

// Plays its object's sound each time its object's effect starts (at no more than
// `maxPlaybackSpeed`: a sped-up replay of the same effect stays quiet).
class EffectSound : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> effect;
  engine::Ref<engine::AudioSource> sound;
  float maxPlaybackSpeed = 1000;

  void Start() override;
  void LateUpdate() override;
  std::string typeName() const override { return "EffectSound"; }

 private:
  long long seen_ = -1;
};

// A fireworks show: each shell (a child effect) goes up at its own time after the object is
// switched on.
class FireworksShow : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> shells;
  std::vector<float> times;

  void OnEnable() override;
  void Update() override;
  std::string typeName() const override { return "FireworksShow"; }

 private:
  float time_ = 0;
  std::size_t next_ = 0;
};

// The touch sparkle: one short burst where each touch lands, gone a second later.
class TouchSparkle : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> sparkle;
  void LateUpdate() override;
  std::string typeName() const override { return "TouchSparkle"; }

 private:
  bool down_ = false;
};

// The hint hand taps the air over what it points at: down, a squeeze, and up again.
class HintBob : public engine::Component {
 public:
  float height = 0.8f;
  float period = 1.1f;
  void Start() override;
  void Update() override;
  std::string typeName() const override { return "HintBob"; }

 private:
  engine::Vector3 rest_{0, 0, 0};
  float time_ = 0;
};

// Adds a sound of `clip` to `obj` that plays with `effect`; returns the link between them.
EffectSound& SoundWithEffect(engine::GameObject& obj, engine::ParticleSystem& effect,
                             const char* clip, float volume = 1);

// A fireworks show under `parent` at `at`: shells of coloured sparks, staggered, with the bangs'
// sound as the object is switched on. The object is left switched off.
engine::GameObject& BuildFireworks(engine::Scene& s, engine::GameObject& parent,
                                   const engine::Vector3& at);

// A cartoon hand (palm, curled fingers, thumb, a pointing finger and a cuff) under `parent` at
// `at`, its finger pointing down, `size` metres tall.
engine::GameObject& BuildHintHand(engine::Scene& s, engine::GameObject& parent,
                                  const engine::Vector3& at, float size);

}  // namespace scene
