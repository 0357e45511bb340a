// Easing curves of the tweens: how a tween's progress (0 at its start, 1 at its end) maps onto
// the change of its value. Ease::Default stands for the engine's default curve, OutQuad (fast
// start, gentle landing), so a setting left at 0 in a component means "the usual easing".
#pragma once

namespace engine {

enum class Ease : int {
  Default = 0,  // OutQuad
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The curve that Ease::Default resolves to.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for a linear progress t. t is clamped to [0, 1], and both ends are exact
// (0 gives 0, 1 gives 1); the Back curves overshoot in between.
float EaseValue(Ease ease, float t);

// The curve's name ("OutQuad"), for logs and error messages.
const char* EaseName(Ease ease);

}  // namespace engine
