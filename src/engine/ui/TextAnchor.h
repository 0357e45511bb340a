// Where text sits inside its box: the nine anchor points of a UI text's rect.
#pragma once

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace engine
