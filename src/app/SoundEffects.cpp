// The effects' recipes: each is a sum of enveloped tones, sweeps and filtered noise.
#include "app/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace app {
namespace {

// Renders nine mono clips up front and hands them out by name. Every recipe has the same path: a
// Clip sized from the rate and a length in seconds is filled sample by sample from functions of
// time, then Done scales it to that recipe's own peak. Because of that last step, the gains inside
// a recipe only set the balance between its parts. The constructor stores the results in the order
// of Names(), and Find relies on that order.
constexpr double kPi = std::numbers::pi;

// A small noise source of its own, so every run makes the same clips.
class Noise {
 public:
  double Next() {
    // The multiplication wraps at 64 bits on purpose; the wrapped state feeds the next call.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits are as many as a double holds exactly, so the result is from -1 up to but
    // not including 1.
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

// Twelve semitones double the frequency: Note(3) is about 523 Hz and Note(15) about 1047 Hz.
double Note(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A bell-like tone: a quick attack, an exponential fade and a soft overtone.
double Bell(double freq, double t, double decay) {
  // Silence before zero lets a recipe delay a note by subtracting its start from t.
  if (t < 0) return 0;
  // The 4 ms ramp starts the tone from zero, so it does not click. A decay of 18 brings it to
  // about 37% after 1/18 s.
  const double env = std::min(1.0, t / 0.004) * std::exp(-t * decay);
  const double ph = 2 * kPi * freq * t;
  return env * (std::sin(ph) + 0.35 * std::sin(2.01 * ph) + 0.12 * std::sin(3.02 * ph));
}

// A square-ish tone for the fanfare, softened.
double Brass(double freq, double t, double length) {
  if (t < 0 || t > length) return 0;
  // The last 50 ms fall to zero exactly at `length`, so the cut-off above leaves no step.
  const double env = std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.05);
  const double ph = 2 * kPi * freq * t;
  return env * (std::sin(ph) + 0.3 * std::sin(3 * ph) + 0.15 * std::sin(5 * ph)) * 0.7;
}

struct Clip {
  std::vector<float> samples;
  int rate;
  // The size comes from r and not from the member rate, which is initialised after samples.
  explicit Clip(int r, double seconds) : samples(static_cast<std::size_t>(seconds * r)), rate(r) {}
  double T(std::size_t i) const { return static_cast<double>(i) / rate; }
  // Scales the clip so its loudest sample is `peak`.
  std::vector<float> Done(double peak) {
    float m = 0;
    for (float v : samples) m = std::max(m, std::abs(v));
    // A silent clip stays as it is, since dividing by its zero peak would give NaN.
    if (m > 0) {
      for (float& v : samples) v = static_cast<float>(v * peak / m);
    }
    // The samples are moved out, so Done has to be the last call on a Clip.
    return std::move(samples);
  }
};

std::vector<float> Coin(int rate) {
  Clip c(rate, 0.35);
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = c.T(i);
    c.samples[i] = static_cast<float>(Bell(Note(14), t, 18) + Bell(Note(19), t - 0.06, 14));
  }
  return c.Done(0.5);
}

std::vector<float> Purchase(int rate) {
  Clip c(rate, 0.55);
  const int steps[] = {3, 7, 10, 15};
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = c.T(i);
    double v = 0;
    // The four notes enter at 0, 55, 110 and 165 ms and ring over each other.
    for (int k = 0; k < 4; ++k) v += Bell(Note(steps[k]), t - 0.055 * k, 9);
    c.samples[i] = static_cast<float>(v);
  }
  return c.Done(0.6);
}

std::vector<float> Build(int rate) {
  Clip c(rate, 1.8);
  Noise n;
  double low = 0;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = c.T(i);
    // A rising whoosh for the first half second.
    const double w = n.Next();
    const double cut = 0.02 + 0.25 * std::min(1.0, t / 0.5);
    // A one-pole low-pass: low moves towards the noise by the share cut, which grows from 0.02 to
    // 0.27, so the whoosh brightens as it rises.
    low += cut * (w - low);
    // The half sine is zero at both 0 and 0.55 s, so the whoosh starts and ends smoothly.
    double v = t < 0.55 ? low * std::sin(kPi * t / 0.55) * 1.2 : 0;
    // Then three bangs with their crackle, and a bright chord.
    const double bangs[] = {0.5, 0.8, 1.05};
    for (double b : bangs) {
      const double u = t - b;
      if (u >= 0 && u < 0.6) {
        v += w * std::exp(-u * 9) * 0.9;
        // Next() spans a range of 2, so passing 0.985 happens for about 0.75% of samples: sparse
        // clicks that fade more slowly than the bang.
        if (n.Next() > 0.985) v += n.Next() * std::exp(-u * 3);
      }
    }
    const int chord[] = {3, 7, 10, 15};
    for (int k : chord) v += 0.3 * Bell(Note(k), t - 0.55, 3);
    c.samples[i] = static_cast<float>(v);
  }
  return c.Done(0.7);
}

std::vector<float> LevelUp(int rate) {
  Clip c(rate, 1.3);
  // Da-da-da-daaa: C, E, G and the high C held, over a chord.
  const int notes[] = {3, 7, 10, 15};
  // Each short note ends 10 ms before the next begins, which keeps repeats apart; the last runs
  // from 0.38 to 1.18 s, inside the 1.3 s clip.
  const double at[] = {0, 0.12, 0.24, 0.38};
  const double len[] = {0.11, 0.11, 0.13, 0.8};
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = c.T(i);
    double v = 0;
    for (int k = 0; k < 4; ++k) v += Brass(Note(notes[k]), t - at[k], len[k]);
    v += 0.35 * (Bell(Note(3), t - 0.38, 2.5) + Bell(Note(7), t - 0.38, 2.5));
    c.samples[i] = static_cast<float>(v);
  }
  return c.Done(0.6);
}

std::vector<float> Splash(int rate) {
  Clip c(rate, 0.7);
  Noise n;
  double low = 0, band = 0;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = c.T(i);
    const double w = n.Next();
    low += 0.18 * (w - low);
    band += 0.5 * (low - band);
    // A plop (a falling tone) and the water's hiss.
    const double plop = t < 0.12 ? std::sin(2 * kPi * (300 - 900 * t) * t) * (1 - t / 0.12) : 0;
    c.samples[i] = static_cast<float>(0.6 * plop + (low - band * 0.5) * std::exp(-t * 6) * 2);
  }
  return c.Done(0.6);
}

std::vector<float> Ufo(int rate) {
  Clip c(rate, 1.4);
  double phase = 0;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = c.T(i);
    const double f = 700 + 250 * std::sin(2 * kPi * 7 * t) + 200 * t;
    // The phase is summed step by step because f keeps changing; sin(2 * kPi * f * t) would swing
    // the pitch wider as t grows.
    phase += 2 * kPi * f / rate;
    // The 1.4 has to match the clip's length for the fade to end at its last sample.
    const double env = std::min(1.0, t / 0.1) * std::min(1.0, (1.4 - t) / 0.3);
    c.samples[i] = static_cast<float>(env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
  }
  return c.Done(0.35);
}

std::vector<float> Tap(int rate) {
  Clip c(rate, 0.08);
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = c.T(i);
    c.samples[i] = static_cast<float>(std::sin(2 * kPi * (900 - 4000 * t) * t) * std::exp(-t * 60));
  }
  return c.Done(0.35);
}

std::vector<float> Denied(int rate) {
  Clip c(rate, 0.3);
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = c.T(i);
    const double f = t < 0.13 ? 220 : 175;
    // The second buzz counts from 0.15 s, so u is negative from 0.13 s and leaves a 20 ms gap.
    const double u = t < 0.13 ? t : t - 0.15;
    const double env = u < 0 ? 0 : std::min(1.0, u / 0.01) * std::exp(-u * 14);
    const double ph = 2 * kPi * f * t;
    c.samples[i] = static_cast<float>(env * (std::sin(ph) + 0.4 * std::sin(3 * ph)));
  }
  return c.Done(0.35);
}

std::vector<float> Burst(int rate) {
  Clip c(rate, 0.6);
  Noise n;
  double low = 0;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = c.T(i);
    low += 0.3 * (n.Next() - low);
    double v = low * std::exp(-t * 14) * 1.5;
    v += 0.6 * Bell(Note(22), t - 0.03, 10) + 0.4 * Bell(Note(27), t - 0.09, 10);
    c.samples[i] = static_cast<float>(v);
  }
  return c.Done(0.5);
}

}  // namespace

const std::vector<std::string_view>& SoundEffects::Names() {
  // The order has to match clips_ in the constructor, as Find uses a name's index for its clip.
  static const std::vector<std::string_view> names = {
      "coin", "purchase", "build", "levelup", "splash", "ufo", "tap", "denied", "burst"};
  return names;
}

// The floor of 8000 keeps a zero or negative rate from reaching the clip sizes and the division in
// T(). sampleRate() reports the raised value.
SoundEffects::SoundEffects(int sampleRate) : sampleRate_(std::max(8000, sampleRate)) {
  const int r = sampleRate_;
  clips_ = {Coin(r), Purchase(r), Build(r),  LevelUp(r), Splash(r),
            Ufo(r),  Tap(r),      Denied(r), Burst(r)};
}

// Names match exactly, case included. The pointer leads into this object's clips_, so it must not
// outlive it.
const std::vector<float>* SoundEffects::Find(std::string_view name) const {
  const auto& names = Names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &clips_[i];
  }
  return nullptr;
}

}  // namespace app
