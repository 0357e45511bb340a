// Runs the on-screen UI each frame. Before the game's Update (PreUpdate) it lays out every
// canvas (canvas to the screen, every rect into its parent) and hit-tests the primary pointer:
// the first touch, or the mouse when the host reports the pointer. A press over a button
// remembers it; a release over the same button clicks it. The topmost element wins: canvases by
// sortingOrder (ties: the one enabled later), then within a canvas children above their parent
// and later siblings above earlier ones. Any raycast target swallows the tap, so the game can
// ask whether this frame's press belongs to the UI (the park camera must not pan on a drag that
// began on the panel). After the frame (LateStep) every button shows its state colour.
//
// Tap(button) and TapAt(point) do a whole tap at once, for the scenario runner and tests; both
// honour interactable.
//
// Hover highlight only shows for a mouse (no touches reported), as a finger has no hover.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;
class Canvas;
class Graphic;

class UISystem : public SceneSystem {
 public:
  explicit UISystem(Scene& scene) : SceneSystem(scene) {}

  void PreUpdate(float dt) override;
  void LateStep(float dt) override;

  // As of this frame's start: the pointer is over some UI element.
  bool pointerOverUI() const { return overUI_; }
  // This frame's press, hold or release belongs to the UI: it began over a UI element.
  bool pointerConsumed() const { return consumed_; }
  Button* pressedButton() const { return pressed_.get(); }
  // The same for the current scene (false when it has no UI).
  static bool IsPointerOverUI();
  static bool IsPointerConsumed();

  // The topmost element at a screen point: the raycast target (a Graphic, or a Button hit on
  // its own rect) and the button a tap there would reach (the nearest enabled Button on the
  // target or above it), each nullptr when there is none.
  struct Hit {
    Component* target = nullptr;
    Button* button = nullptr;
  };
  Hit RaycastAt(Vector2 screenPoint);
  // Clicks the button if it is interactable, its object active and its canvases enabled.
  bool Tap(Button& button);
  // Press and release at a point: clicks what is there. Returns the button clicked, or nullptr.
  Button* TapAt(Vector2 screenPoint);
  // Places every canvas and rect now (the frame does it before Update).
  void Layout();
  // Every enabled graphic on an active object, in drawing order, after a layout pass. For the
  // renderer; the walk does not allocate.
  template <class Fn>
  void ForEachGraphic(Fn&& fn) {
    using F = std::remove_reference_t<Fn>;
    Pass pass;
    pass.visit = [](void* ctx, Graphic& g) { (*static_cast<F*>(ctx))(g); };
    pass.ctx = &fn;
    Run(pass);
  }
  // Root canvases in drawing order, as of the last pass.
  const std::vector<Canvas*>& rootCanvases() const { return roots_; }

  // Called by canvases and buttons as they are enabled and disabled.
  void Register(Canvas& c);
  void Unregister(Canvas& c);
  void Register(Button& b);
  void Unregister(Button& b);

 private:
  struct Pass {
    bool hitTest = false;
    Vector2 point{0, 0};
    Hit hit;
    void (*visit)(void*, Graphic&) = nullptr;
    void* ctx = nullptr;
  };
  void Run(Pass& pass);
  // `parentVersion`: the number of the parent's matrix (see RectTransform::WorldUnder).
  void Walk(Transform& t, const Rect& parentRect, const Matrix4& parentWorld,
            std::uint64_t parentVersion, bool isRoot, bool hittable, Pass& pass);

  std::vector<Canvas*> canvases_;  // enabled, in the order they were enabled
  std::vector<Canvas*> roots_;     // sorted for drawing; reused every pass
  std::vector<Button*> buttons_;
  Ref<Button> pressed_;
  Ref<Button> hovered_;
  bool pressOverUI_ = false;
  bool pressedInside_ = false;
  bool hoverHighlight_ = false;
  bool overUI_ = false;
  bool consumed_ = false;
};

}  // namespace engine
