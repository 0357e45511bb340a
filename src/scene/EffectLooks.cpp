// The feedback effects: sounds with effects, fireworks, the touch sparkle and the hint hand.
#include "scene/EffectLooks.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/present/AudioSource.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"

namespace scene {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

void EffectSound::Start() {
  if (const engine::ParticleSystem* e = effect.get()) seen_ = e->playCount();
}

void EffectSound::LateUpdate() {
  const engine::ParticleSystem* e = effect.get();
  if (!e) return;
  const long long count = e->playCount();
  if (count == seen_) return;
  seen_ = count;
  engine::AudioSource* s = sound.get();
  if (s && e->isPlaying() && e->playbackSpeed() <= maxPlaybackSpeed && s->isActiveAndEnabled()) {
    s->Play();
  }
}

void FireworksShow::OnEnable() {
  time_ = 0;
  next_ = 0;
}

void FireworksShow::Update() {
  time_ += engine::Time::deltaTime();
  while (next_ < shells.size() && next_ < times.size() && time_ >= times[next_]) {
    if (engine::ParticleSystem* shell = shells[next_].get()) {
      shell->Stop();
      shell->Play();
    }
    ++next_;
  }
}

void TouchSparkle::LateUpdate() {
  // A finger landing: a touch in its first frame (a finger kept down does not burst again).
  const bool down = engine::Input::touchCount() > 0 &&
                    engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  if (down && !down_) {
    if (engine::ParticleSystem* p = sparkle.get()) {
      p->Stop();
      p->Play();
    }
  }
  down_ = down;
}

void HintBob::Start() {
  rest_ = transform().localPosition();
}

void HintBob::Update() {
  time_ += engine::Time::deltaTime();
  const float phase = std::fmod(time_, period) / period;
  // A quick press down and a slower lift, like a finger tapping.
  const float press = phase < 0.3f
                          ? std::sin(phase / 0.3f * std::numbers::pi_v<float> / 2)
                          : std::cos((phase - 0.3f) / 0.7f * std::numbers::pi_v<float> / 2);
  transform().SetLocalPosition(rest_ - Vector3(0, height * press, 0));
  const float squeeze = 1 - 0.06f * press;
  transform().SetLocalScale({1 / squeeze, squeeze, 1});
}

EffectSound& SoundWithEffect(GameObject& obj, engine::ParticleSystem& effect, const char* clip,
                             float volume) {
  auto* source = obj.AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->playOnAwake = false;
  auto* link = obj.AddComponent<EffectSound>();
  link->effect = &effect;
  link->sound = source;
  return *link;
}

GameObject& BuildFireworks(engine::Scene& s, GameObject& parent, const Vector3& at) {
  GameObject& show = s.CreateObject("Fireworks", &parent.transform());
  show.transform().SetLocalPosition(at);
  auto* fw = show.AddComponent<FireworksShow>();
  struct Shell {
    Vector3 at;
    float time;
    Color color;
    float speed;
  };
  // The bangs of the build sound fall at 0.5, 0.8 and 1.05 s; the later shells ride its chord.
  // The renderer gives each burst a bright hue of its own: the shells' colours stay light so
  // that hue shows.
  const Shell shells[] = {
      {{0, 0, 0}, 0.45f, Color::FromBytes(255, 250, 220), 8},
      {{-4, 1, 1}, 0.75f, Color::FromBytes(255, 225, 235), 7},
      {{4, 0.8f, -1}, 1.0f, Color::FromBytes(225, 245, 255), 7},
      {{-2, 2, 0}, 1.35f, Color::FromBytes(235, 255, 225), 6.5f},
      {{3, 2.2f, 1}, 1.65f, Color::FromBytes(255, 240, 215), 6.5f},
      {{0, 1.5f, 0}, 2.0f, Color::FromBytes(255, 255, 255), 10},
  };
  int i = 0;
  for (const Shell& sh : shells) {
    GameObject& g = s.CreateObject("Shell" + std::to_string(i++), &show.transform());
    g.transform().SetLocalPosition(sh.at);
    auto* ps = g.AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.6f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startColor = sh.color;
    ps->main.startSize = 1.7f;
    ps->main.startSpeed = sh.speed;
    ps->main.startLifetime = 1.5f;
    ps->main.maxParticles = 180;
    ps->main.style = engine::ParticleStyle::Firework;
    fw->shells.push_back(ps);
    fw->times.push_back(sh.time);
  }
  auto* bang = show.AddComponent<engine::AudioSource>();
  bang->clip = clips::kBuild;
  show.SetActive(false);
  return show;
}

GameObject& BuildHintHand(engine::Scene& s, GameObject& parent, const Vector3& at, float size) {
  GameObject& hand = s.CreateObject("Hand", &parent.transform());
  hand.transform().SetLocalPosition(at);
  const Color skin = Color::FromBytes(255, 214, 170);
  const Color cuff = Color::FromBytes(80, 150, 255);
  const float k = size / 4.0f;
  auto part = [&](const char* name, engine::PrimitiveType type, Vector3 p, Vector3 sz, Color c,
                  float roll = 0) {
    GameObject& g = s.CreateObject(name, &hand.transform());
    g.transform().SetLocalPosition(p * k);
    g.transform().SetLocalScale(sz * k);
    if (roll != 0) g.transform().SetLocalEulerAngles({0, 0, roll});
    g.AddComponent<engine::MeshRenderer>(type, c);
  };
  using engine::PrimitiveType;
  // The pointing finger hangs below the palm; its tip is the hand's origin.
  part("Finger", PrimitiveType::Capsule, {0, 0.75f, 0}, {0.42f, 0.75f, 0.42f}, skin);
  part("Palm", PrimitiveType::Sphere, {0.25f, 2.0f, 0}, {1.35f, 1.25f, 0.8f}, skin);
  // Three curled fingers: knuckles in a row under the palm, beside the pointing one.
  part("Knuckle1", PrimitiveType::Sphere, {0.42f, 1.42f, -0.2f}, {0.52f, 0.55f, 0.6f}, skin);
  part("Knuckle2", PrimitiveType::Sphere, {0.8f, 1.47f, -0.15f}, {0.5f, 0.52f, 0.58f}, skin);
  part("Knuckle3", PrimitiveType::Sphere, {1.1f, 1.6f, -0.1f}, {0.44f, 0.46f, 0.52f}, skin);
  part("Thumb", PrimitiveType::Capsule, {-0.38f, 1.85f, -0.15f}, {0.38f, 0.55f, 0.38f}, skin, -25);
  part("Cuff", PrimitiveType::Cylinder, {0.25f, 2.95f, 0}, {1.2f, 0.35f, 0.9f}, cuff);
  part("Sleeve", PrimitiveType::Cylinder, {0.25f, 3.5f, 0}, {1.0f, 0.5f, 0.8f}, cuff);
  // Leaning back towards the park's camera, which looks down on it, so the player sees the
  // back of the hand and its finger rather than the top of its sleeve.
  hand.transform().SetLocalEulerAngles({40, 0, 0});
  hand.AddComponent<HintBob>()->height = 0.5f * k;
  return hand;
}

}  // namespace scene
