// PCG32 (O'Neill), XSH-RR output.
#include "engine/core/Random.h"

namespace engine {

void Rng::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

std::uint32_t Rng::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float Rng::Value01() {
  // 24 random bits over 2^24 - 1 steps, so that both 0 and 1 can come out.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Rng::Range(float min, float max) {
  return min + (max - min) * Value01();
}

int Rng::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift keeps the draw unbiased enough for gameplay and is platform independent.
  std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

Rng& Random::Generator() {
  static Rng rng;
  return rng;
}

}  // namespace engine
