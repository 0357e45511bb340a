// The game's background music, made here from a few notes rather than loaded from a file: a
// cheerful four-bar tune over a bouncing bass (C, G, A minor, F), about nine seconds, that loops
// without a seam. Every sample is a function of its position in the loop, so the tune needs no
// state besides where it is, and the tests can check it without an audio device.
#pragma once

#include <cstdint>

namespace app {

class MusicLoop {
 public:
  explicit MusicLoop(int sampleRate);

  int sampleRate() const { return sampleRate_; }
  // Samples in one pass of the tune.
  std::int64_t loopLength() const { return loopLength_; }
  // The mono sample at a position (any position: it wraps), within -1..1.
  float SampleAt(std::int64_t position) const;
  // Fills `frames` interleaved frames of `channels` channels from the current position onward,
  // times `gain`, and moves the position on.
  void Render(float* out, int frames, int channels, float gain);
  std::int64_t position() const { return position_; }

 private:
  int sampleRate_;
  std::int64_t samplesPerStep_;  // one eighth note
  std::int64_t loopLength_;
  std::int64_t position_ = 0;
};

}  // namespace app
