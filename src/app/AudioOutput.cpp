// SDL audio device set-up and the mixing callback.
#include "app/AudioOutput.h"

#include <algorithm>
#include <optional>

#include "engine/core/Debug.h"

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace app {
namespace {

// ALSA's library writes a dozen lines of its own to stderr when a machine has no sound card,
// before SDL can say so in one. While SDL looks for a device, stderr goes nowhere; SDL's
// error text still says what went wrong.
class QuietStderr {
 public:
  QuietStderr() {
#if defined(__unix__)
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
#endif
  }
  ~QuietStderr() {
#if defined(__unix__)
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

AudioOutput::AudioOutput() {
  std::optional<QuietStderr> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    status_ = std::string("no audio device (") + SDL_GetError() + ")";
    engine::Debug::LogWarning("audio: " + status_ + "; the game plays silent");
    return;
  }
  ownsSubsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::Callback;
  want.userdata = this;
  // The device may pick its own rate and channel count; the tune is made at whatever it says.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  quiet.reset();
  if (device_ == 0) {
    status_ = std::string("no audio device (") + SDL_GetError() + ")";
    engine::Debug::LogWarning("audio: " + status_ + "; the game plays silent");
    return;
  }
  channels_ = have.channels;
  music_ = std::make_unique<MusicLoop>(have.freq);
  effects_ = std::make_unique<SoundEffects>(have.freq);
  const char* driver = SDL_GetCurrentAudioDriver();
  status_ = std::string(driver ? driver : "audio") + ", " + std::to_string(have.freq) + " Hz";
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::PlayEffect(std::string_view name, float volume) {
  if (!device_ || !effects_ || volume <= 0) return;
  const std::vector<float>* clip = effects_->Find(name);
  if (!clip || clip->empty()) return;
  const std::size_t recent = static_cast<std::size_t>(effects_->sampleRate()) * 6 / 100;
  SDL_LockAudioDevice(device_);
  Voice* free = nullptr;
  Voice* oldest = &voices_[0];
  bool repeat = false;
  for (Voice& v : voices_) {
    if (v.clip == clip && v.position < recent) repeat = true;
    if (!v.clip && !free) free = &v;
    if (v.clip && oldest->clip && v.position > oldest->position) oldest = &v;
  }
  if (!repeat) {
    Voice& v = free ? *free : *oldest;
    v = {clip, 0, std::min(volume, 1.0f)};
  }
  SDL_UnlockAudioDevice(device_);
}

void AudioOutput::Callback(void* userdata, Uint8* stream, int bytes) {
  auto* self = static_cast<AudioOutput*>(userdata);
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(sizeof(float)) / self->channels_;
  const float target = std::clamp(self->target_.load(std::memory_order_relaxed), 0.0f, 1.0f);
  // A quarter of a second from silence to full volume.
  const float glide = 4.0f / static_cast<float>(self->music_->sampleRate());
  constexpr int kChunk = 64;
  for (int done = 0; done < frames; done += kChunk) {
    const int n = std::min(kChunk, frames - done);
    float& g = self->current_;
    g = g < target ? std::min(target, g + glide * n) : std::max(target, g - glide * n);
    float* chunk = out + done * self->channels_;
    if (g <= 0) {
      std::fill(chunk, chunk + n * self->channels_, 0.0f);
      // Silenced effects do not wait to be heard later.
      for (Voice& v : self->voices_) v.clip = nullptr;
      continue;
    }
    self->music_->Render(chunk, n, self->channels_, g * 0.35f);
    for (Voice& v : self->voices_) {
      if (!v.clip) continue;
      const std::size_t left = v.clip->size() - v.position;
      const int m = static_cast<int>(std::min<std::size_t>(left, static_cast<std::size_t>(n)));
      for (int i = 0; i < m; ++i) {
        const float s = (*v.clip)[v.position + static_cast<std::size_t>(i)] * v.volume * g;
        for (int c = 0; c < self->channels_; ++c) chunk[i * self->channels_ + c] += s;
      }
      v.position += static_cast<std::size_t>(m);
      if (v.position >= v.clip->size()) v.clip = nullptr;
    }
    // Keep a crowd of effects from clipping harshly.
    for (int i = 0; i < n * self->channels_; ++i) chunk[i] = std::clamp(chunk[i], -1.0f, 1.0f);
  }
}

}  // namespace app
