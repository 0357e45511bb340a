// The desktop's sound: an SDL audio device whose callback plays the music loop and the game's
// short effects while the game says its main audio source is on. The game thread sets a target
// volume and asks for effects by name; the callback glides towards the volume, so switching
// sound on and off never clicks, and the effects follow the same switch as the music. Without an
// audio device (a server, a test under Xvfb) the game plays silent and says so once in the log.
#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/MusicLoop.h"
#include "app/SoundEffects.h"

namespace app {

class AudioOutput {
 public:
  // Opens the default device; on failure stays silent (open() is false) and logs one line.
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool open() const { return device_ != 0; }
  // What the overlay shows: the device's driver and rate, or why there is none.
  const std::string& status() const { return status_; }
  // 0 silences; the music fades to this volume.
  void SetVolume(float volume) { target_.store(volume, std::memory_order_relaxed); }
  // Stops or resumes the device itself (while the app is paused).
  void SetPaused(bool paused);
  // Starts the effect of that name at a volume; a name without an effect, or no device, plays
  // nothing. The same effect started again within a few hundredths of a second is heard once.
  void PlayEffect(std::string_view name, float volume);

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
  int channels_ = 2;
  std::unique_ptr<MusicLoop> music_;
  std::unique_ptr<SoundEffects> effects_;
  // The effects playing, audio thread and (under the device lock) PlayEffect.
  struct Voice {
    const std::vector<float>* clip = nullptr;
    std::size_t position = 0;
    float volume = 0;
  };
  std::array<Voice, 12> voices_{};
  std::atomic<float> target_{0};
  float current_ = 0;  // audio thread only
  std::string status_;
};

}  // namespace app
