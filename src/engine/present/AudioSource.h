// A sound player on an object: which clip, how loud, whether it loops or is muted, and whether
// it is playing. The front end's audio output plays what the sources say; headless, the state
// is what tests read.
//
// A disabled source (or one on an inactive object) is silent: disabling stops it, Play on it is
// ignored with a warning, and with playOnAwake it starts each time it is enabled. A clip of
// known length (clipLength above 0) ends by itself unless it loops; of unknown length it plays
// until stopped.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  // Clip name; empty: nothing to play.
  std::string clip;
  float clipLength = 0;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return time_; }
  // What the output should use: 0 while muted.
  float effectiveVolume() const { return mute ? 0 : volume; }
  // Times it was started, so the output can tell a restart.
  std::int64_t playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the presentation system once a frame with the game's dt.
  void Advance(float dt);

 private:
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  std::int64_t playCount_ = 0;
};

}  // namespace engine
