// The game's one random generator: seeded, and the same on every platform (PCG32 with our own
// mapping to ranges, so no standard-library distribution can change a replay).
#pragma once

#include <cstdint>

namespace engine {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // Uniform in [0, 1] (both ends reachable, as the game's chance rolls expect).
  float Value01();
  // Uniform float in [min, max].
  float Range(float min, float max);
  // Uniform integer in [min, max): the upper bound is excluded; min when max <= min.
  int Range(int min, int max);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

// Static access to the current game's generator.
class Random {
 public:
  static void InitState(std::uint64_t seed) { Generator().Seed(seed); }
  static float value() { return Generator().Value01(); }
  static float Range(float min, float max) { return Generator().Range(min, max); }
  static int Range(int min, int max) { return Generator().Range(min, max); }
  static Rng& Generator();
};

}  // namespace engine
