// The colours a button tints its graphic with, one per state, and how fast it fades between
// them. The defaults are the usual light-grey press look, so a button built without a block of
// its own still shows that it was pressed.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  // Every state colour is multiplied by this (alpha too) before it is applied.
  float colorMultiplier = 1;
  // Seconds of game time a change of state takes to blend in; 0 snaps.
  float fadeDuration = 0.1f;

  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

}  // namespace engine
