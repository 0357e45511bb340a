// The desktop's sound: an SDL audio device whose callback plays the music loop while the game
// says its main audio source is on. The game thread only sets a target volume; the callback
// glides towards it, so switching sound on and off never clicks. Without an audio device (a
// server, a test under Xvfb) the game plays silent and says so once in the log.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

#include "app/MusicLoop.h"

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

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
  int channels_ = 2;
  std::unique_ptr<MusicLoop> music_;
  std::atomic<float> target_{0};
  float current_ = 0;  // audio thread only
  std::string status_;
};

}  // namespace app
