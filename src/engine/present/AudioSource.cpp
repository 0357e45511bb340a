// Sound source state: play, stop, pause, and the end of a clip of known length.
#include "engine/present/AudioSource.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/FrontEndFeed.h"
#include "engine/present/PresentationSystem.h"

namespace engine {

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on '" + gameObject().name +
                      "': cannot play while disabled or inactive; enable it first");
    return;
  }
  if (clip.empty()) return;
  // Playing again while already playing restarts the clip from 0 and counts as another start.
  playing_ = true;
  paused_ = false;
  time_ = 0;
  ++playCount_;
  if (auto* feed = scene().FindSystem<FrontEndFeed>()) feed->Started(*this);
}

void AudioSource::Stop() {
  playing_ = paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  if (!playing_) return;
  // time_ is kept, so UnPause carries on from here; after Stop, which clears paused_, UnPause does
  // nothing.
  playing_ = false;
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_ || !isActiveAndEnabled()) return;
  paused_ = false;
  playing_ = true;
}

void AudioSource::OnEnable() {
  scene().System<PresentationSystem>().Add(*this);
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
  if (auto* p = scene().FindSystem<PresentationSystem>()) p->Remove(*this);
  Stop();
}

void AudioSource::Advance(float dt) {
  // With an unknown length time_ stays at 0.
  if (!playing_ || clipLength <= 0) return;
  // A negative pitch still moves time forward; at pitch 2 a 3 second clip ends after 1.5 seconds.
  time_ += dt * std::abs(pitch);
  if (time_ < clipLength) return;
  if (loop) {
    // Keeps the overshoot: 2.5 seconds into a 2 second clip becomes 0.5, even if one step spans
    // several loops.
    time_ = std::fmod(time_, clipLength);
  } else {
    Stop();
  }
}

}  // namespace engine
