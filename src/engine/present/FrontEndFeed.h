// What the scene tells a front end beyond its objects' looks: which audio source carries the
// game's music, and the sounds started since the front end last looked. The scene builder names
// the music source; the game switches its sound by enabling and disabling that source, and the
// front end plays the music (and the effects) at the volume the source has while it is on. Every
// other source that starts (an effect's, a button's) leaves its clip name here for the front end
// to play. So a front end reads this one record of the scene and no game object.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/present/AudioSource.h"

namespace engine {

class FrontEndFeed : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  // The game's music and sound source; none: the front end stays silent.
  Ref<AudioSource> music;

  // The music's volume now: 0 while there is no source, it is off (or on an inactive object) or
  // muted.
  float MusicVolume() const;

  // A sound that started: its clip and its volume.
  struct Cue {
    std::string clip;
    float volume = 1;
  };
  // At most this many sounds wait for the front end; later ones are dropped (a burst of the
  // same sound on one frame is only noise, and a headless game never takes them).
  static constexpr std::size_t kCueLimit = 16;

  // Called by a source as it starts (not for the music's own source).
  void Started(const AudioSource& source);
  std::size_t cueCount() const { return cueCount_; }
  const Cue& cue(std::size_t i) const { return cues_[i]; }
  void ClearCues() { cueCount_ = 0; }

 private:
  // Names are short: copying one into a kept string does not allocate.
  std::array<Cue, kCueLimit> cues_;
  std::size_t cueCount_ = 0;
};

}  // namespace engine
