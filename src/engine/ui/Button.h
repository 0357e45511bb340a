// A tappable UI element. A tap is a press and a release over the same button; it runs onClick
// if the button is interactable and its object active. The button tints its target graphic
// (by default the Graphic on its own object) with the colour of its state from `colors`,
// fading over colors.fadeDuration; it snaps to the right colour when it is enabled and
// clears the tint when it is disabled.
//
// A button is hit on its own rect even without a graphic, so a scene built in code cannot end
// up with a button nobody can press. A non-interactable button still stops taps, as its
// picture is still there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component {
 public:
  enum class Transition { None, ColorTint };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;
  UIEvent onClick;

  // Interactable, enabled, on an active object: what a tap needs.
  bool IsInteractable() const;
  // The state the button shows, as of the last UI frame.
  SelectionState currentState() const { return state_; }
  // The tint of a state: its colour times the colour multiplier.
  Color StateTint(SelectionState s) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Called by the UI system once a frame with the state the pointer gives it.
  void ShowState(SelectionState s, float dt);

 private:
  SelectionState state_ = SelectionState::Normal;
  bool tintShown_ = false;  // the first state after enabling snaps
  Color fadeFrom_{1, 1, 1, 1}, fadeTo_{1, 1, 1, 1};
  float fadeElapsed_ = 0;
};

}  // namespace engine
