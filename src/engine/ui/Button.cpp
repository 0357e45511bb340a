// Button state colours and registration with the UI system.
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Turns a button's state into a tint on its graphic. ShowState does the work: it takes the target
// colour from StateTint, keeps a fade between two colours and writes the blend with SetTint.
// OnEnable clears tintShown_, so the next ShowState snaps instead of fading, and OnDisable sets
// the tint back to white.
Color Scale(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled();
}

Color Button::StateTint(SelectionState s) const {
  switch (s) {
    case SelectionState::Highlighted:
      return Scale(colors.highlightedColor, colors.colorMultiplier);
    case SelectionState::Pressed:
      return Scale(colors.pressedColor, colors.colorMultiplier);
    case SelectionState::Disabled:
      return Scale(colors.disabledColor, colors.colorMultiplier);
    case SelectionState::Normal:
      break;
  }
  return Scale(colors.normalColor, colors.colorMultiplier);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() {
  tintShown_ = false;
  scene().System<UISystem>().Register(*this);
}

void Button::OnDisable() {
  // Unlike OnEnable, this copes with there being no UI system, when there is nothing to leave.
  if (auto* ui = scene().FindSystem<UISystem>()) ui->Unregister(*this);
  if (transition == Transition::ColorTint) {
    if (Graphic* g = targetGraphic.get()) g->SetTint({1, 1, 1, 1});
  }
  tintShown_ = false;
  state_ = interactable ? SelectionState::Normal : SelectionState::Disabled;
}

void Button::ShowState(SelectionState s, float dt) {
  state_ = s;
  // A graphic added after the button (outside a build) is still found.
  if (!tintShown_ && !targetGraphic) targetGraphic = GetComponent<Graphic>();
  Graphic* g = targetGraphic.get();
  if (transition != Transition::ColorTint || !g) return;
  const Color target = StateTint(s);
  if (!tintShown_) {
    tintShown_ = true;
    fadeFrom_ = fadeTo_ = target;
    // Marks the fade as already finished.
    fadeElapsed_ = colors.fadeDuration;
    g->SetTint(target);
    return;
  }
  // A new fade starts from the tint now on the graphic, so a change halfway through a fade does
  // not jump. Editing the shown state's colour also lands here.
  if (target != fadeTo_) {
    fadeFrom_ = g->tint();
    fadeTo_ = target;
    fadeElapsed_ = 0;
  }
  fadeElapsed_ += dt;
  // With a duration of 0.1 and dt of 0.025, the first frame shows a quarter of the change. A
  // duration of 0 goes straight to the target.
  const float t = colors.fadeDuration > 0 ? std::min(1.0f, fadeElapsed_ / colors.fadeDuration) : 1;
  g->SetTint(Lerp(fadeFrom_, fadeTo_, t));
}

}  // namespace engine
