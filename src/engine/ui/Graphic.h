// The base of everything the UI draws (texts, images): a colour, an optional material (its
// surface says how it is drawn, a greyed-out look for one), and whether taps stop at it. A
// button tints its target graphic to show its state; the tint is kept apart from `color`, so game
// code (and colour tweens, through getter/setter lambdas on `color`) can change the colour
// without fighting the button. The renderer draws drawColor() = color × tint.
//
// A graphic needs a RectTransform on its object to be drawn or hit; the UI system stops with a
// message when it finds one without.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/present/Material.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // The material to draw with; the default (no name, a lit surface) is the plain look.
  Material material;
  // Taps that land on it stop here (and reach the button it belongs to, if any).
  bool raycastTarget = true;

  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  Color drawColor() const;
  RectTransform* rectTransform() const;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace engine
