// The tune: a melody of eighth notes in C major, a bass of quarter notes, soft plucked tones.
#include "app/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {
namespace {

constexpr double kTempo = 108;  // beats a minute
constexpr int kSteps = 32;      // eighth notes in the loop: four bars of four beats
constexpr int kRest = -100;
// Semitones from middle C; two bars of question, two of answer.
constexpr int kMelody[kSteps] = {
    12, 16, 19, 16, 24, 19, 16, kRest,  // C chord
    14, 19, 23, 19, 26, 23, 19, kRest,  // G chord
    12, 16, 21, 16, 24, 21, 19, 16,     // A minor
    17, 21, 24, 21, 19, 16, 14, kRest,  // F chord, leading home
};
// One bass note a beat (two steps), root and fifth.
constexpr int kBass[kSteps / 2] = {-24, -17, -24, -17, -29, -22, -29, -22,
                                   -27, -20, -27, -20, -31, -24, -31, -24};

constexpr double kPi = std::numbers::pi;

double Frequency(int semitonesFromC4) {
  return 261.6256 * std::pow(2.0, semitonesFromC4 / 12.0);
}

// A plucked tone: a quick attack, then an exponential fade; two soft overtones for warmth.
double Pluck(double freq, double t, double decay) {
  if (t < 0) return 0;
  double attack = std::min(1.0, t / 0.006);
  double env = attack * std::exp(-t * decay);
  double phase = 2 * kPi * freq * t;
  return env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase));
}

}  // namespace

MusicLoop::MusicLoop(int sampleRate) : sampleRate_(std::max(8000, sampleRate)) {
  samplesPerStep_ = static_cast<std::int64_t>(std::lround(sampleRate_ * 30.0 / kTempo));
  loopLength_ = samplesPerStep_ * kSteps;
}

float MusicLoop::SampleAt(std::int64_t position) const {
  std::int64_t p = position % loopLength_;
  if (p < 0) p += loopLength_;
  const int step = static_cast<int>(p / samplesPerStep_);
  const double stepSeconds = static_cast<double>(samplesPerStep_) / sampleRate_;
  const double intoStep = static_cast<double>(p % samplesPerStep_) / sampleRate_;
  double v = 0;
  // The note of this step, and the tail of the previous one still ringing (wrapping round the
  // loop, so the seam sounds like any other step).
  for (int back = 0; back < 2; ++back) {
    const int s = (step - back + kSteps) % kSteps;
    const double t = intoStep + back * stepSeconds;
    if (kMelody[s] != kRest) v += 0.32 * Pluck(Frequency(kMelody[s]), t, 7.0);
    if (s % 2 == 0) v += 0.42 * Pluck(Frequency(kBass[s / 2]), t, 4.0);
  }
  // A soft tick on every beat keeps the pulse.
  if (step % 2 == 0 && intoStep < 0.03) {
    double k = intoStep / 0.03;
    v += 0.05 * (1 - k) * std::sin(2 * kPi * 1800 * intoStep) * std::sin(2 * kPi * 2630 * intoStep);
  }
  return static_cast<float>(std::clamp(v * 0.8, -1.0, 1.0));
}

void MusicLoop::Render(float* out, int frames, int channels, float gain) {
  for (int i = 0; i < frames; ++i) {
    float s = SampleAt(position_) * gain;
    for (int c = 0; c < channels; ++c) out[i * channels + c] = s;
    position_ = (position_ + 1) % loopLength_;
  }
}

}  // namespace app
