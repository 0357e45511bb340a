// Where text sits in its box: the nine anchor points, shared by UI texts and 3D texts.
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
