// The easing formulas. Each maps [0, 1] onto a curve from 0 to 1; the ends are pinned so that a
// finished tween lands exactly on its end value whatever the rounding of the formula.
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // the usual 10% overshoot of the Back curves
// InOutBack halves the height of each half-curve, which would halve the overshoot too; the larger
// constant brings the dip back to about 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness, each shifted so that its lowest point sits at one bounce.
// Because n equals d * d, neighbouring pieces meet at exactly 1: at t = 1 / d the first gives
// 7.5625 / 7.5625 = 1. Changing one constant alone breaks these joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Moves t to the middle of this bounce, so it may turn negative before squaring: t = 0.5
    // becomes about -0.045 and gives 0.0156 + 0.75 = 0.7656.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  // Needed by the Expo curves above all, whose formulas miss their ends: OutExpo would stop at 1 -
  // 2^-10, about 0.999.
  if (t >= 1) return 1;
  switch (ease == Ease::Default ? kDefaultEase : ease) {
    // Reached only if kDefaultEase were itself set to Default; it then runs linear.
    case Ease::Default:
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      // The Out curves run the In curve on the time left and flip the result: t = 0.5 gives 1 -
      // 0.125 = 0.875.
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      // The factor 4 makes both halves meet at 0.5, since 4 * 0.125 = 0.5; the quartic version
      // needs 8 for the same reason.
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = 1 - t;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo:
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
      // Goes below 0 early on: t = 0.5 gives about 0.338 - 0.425 = -0.088.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      // Here u runs from -1 to 0, so the second half starts at (-1 + 2) / 2 = 0.5, where the first
      // one ended.
      float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Only a number cast to Ease that matches no enumerator gets here, and it runs linear.
  return t;
}

// Default keeps its own name rather than that of the curve it resolves to. The strings are
// literals, so callers never free them.
const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Default:
      return "Default";
    case Ease::Linear:
      return "Linear";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  return "?";
}

}  // namespace engine
