// Layout, hit tests, taps and button states of the on-screen UI.
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One tree walk serves every job here: Run sorts the root canvases and Walk descends from each,
// placing elements and, depending on the Pass, recording the last element under a point or handing
// graphics to a visitor. PreUpdate feeds the pointer into that walk and turns press and release
// into a click. LateStep then picks button states from the flags PreUpdate left, so it relies on
// PreUpdate having run first. RaycastAt and Layout run the same walk on demand.
struct Pointer {
  bool down = false, held = false, up = false, canceled = false;
  Vector2 position{0, 0};
};

// The mouse when the host reports it, else the first finger.
Pointer ReadPointer(const InputState& in) {
  if (in.pointerDown || in.pointerHeld || in.pointerUp) {
    return {in.pointerDown, in.pointerHeld, in.pointerUp, false, in.pointerPosition};
  }
  if (!in.touches.empty()) {
    const Touch& t = in.touches.front();
    // A cancelled touch also counts as up, so PreUpdate forgets the pressed button; the separate
    // canceled flag keeps it from clicking.
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    return {t.phase == TouchPhase::Began, !ended, ended, t.phase == TouchPhase::Canceled,
            t.position};
  }
  return {false, false, false, false, in.pointerPosition};
}

std::string PathOf(const GameObject& obj) {
  std::string path = obj.name;
  for (const Transform* p = obj.transform().parent(); p; p = p->parent()) {
    path = p->gameObject().name + "/" + path;
  }
  return path;
}

// Clicks bubble up to the nearest button that can take them.
Button* HandlerFor(const GameObject& obj) {
  // Starts at the object itself. A disabled button is passed over in favour of one further up, but
  // interactable is not asked here: Tap does that.
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* b = c->As<Button>();
      if (b && !b->destroyRequested() && b->isActiveAndEnabled()) return b;
    }
  }
  return nullptr;
}

// Whether a tap can land on the object: an enabled graphic that takes taps, or an enabled
// button.
bool HasTarget(const GameObject& obj) {
  for (const auto& up : obj.components()) {
    const Component* c = up.get();
    if (c->destroyRequested() || c->Is<Canvas>() || c->Is<RectTransform>()) continue;
    if (const auto* g = c->As<Graphic>()) {
      if (g->enabled() && g->raycastTarget) return true;
    } else if (c->Is<Button>() && c->enabled()) {
      return true;
    }
  }
  return false;
}

// Cached on the object until componentsVersion() changes, so a still tree costs no component scan.
// With several canvases or rects on one object the last one wins. anyCanvas also counts a canvas
// already marked for destruction, while the other fields leave such components out.
const GameObject::LayoutParts& PartsOf(const GameObject& obj) {
  GameObject::LayoutParts& parts = obj.layoutParts();
  if (parts.version == obj.componentsVersion()) return parts;
  parts = {};
  for (const auto& up : obj.components()) {
    Component* c = up.get();
    auto* x = c->As<Canvas>();
    parts.anyCanvas |= x != nullptr;
    if (c->destroyRequested()) continue;
    if (x) {
      parts.canvas = x;
    } else if (auto* r = c->As<RectTransform>()) {
      parts.rect = r;
    } else if (c->Is<Graphic>() || c->Is<Button>()) {
      parts.anyDrawn = true;
    }
  }
  parts.version = obj.componentsVersion();
  return parts;
}

}  // namespace

// ---------------------------------------------------------------- registration

void UISystem::Register(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) {
    canvases_.push_back(&c);
  }
}

void UISystem::Unregister(Canvas& c) {
  // roots_ still holds the last pass's pointers, so the canvas has to leave both lists or
  // rootCanvases() would go on returning it.
  std::erase(canvases_, &c);
  std::erase(roots_, &c);
}

void UISystem::Register(Button& b) {
  if (std::find(buttons_.begin(), buttons_.end(), &b) == buttons_.end()) buttons_.push_back(&b);
}

void UISystem::Unregister(Button& b) {
  std::erase(buttons_, &b);
}

bool UISystem::IsPointerOverUI() {
  Scene* s = Scene::Current();
  UISystem* ui = s ? s->FindSystem<UISystem>() : nullptr;
  return ui && ui->pointerOverUI();
}

bool UISystem::IsPointerConsumed() {
  Scene* s = Scene::Current();
  UISystem* ui = s ? s->FindSystem<UISystem>() : nullptr;
  return ui && ui->pointerConsumed();
}

// ---------------------------------------------------------------- the walk

void UISystem::Run(Pass& pass) {
  roots_.clear();
  for (Canvas* c : canvases_) {
    if (!c->destroyRequested() && c->isRootCanvas()) roots_.push_back(c);
  }
  // Insertion sort: stable (ties keep enabling order) and no scratch buffer.
  for (std::size_t i = 1; i < roots_.size(); ++i) {
    Canvas* c = roots_[i];
    std::size_t j = i;
    // Strictly greater, so equal orders never swap: canvases enabled with orders 5, 0, 5 become 0,
    // 5, 5 with the first 5 still ahead of the second.
    for (; j > 0 && roots_[j - 1]->sortingOrder > c->sortingOrder; --j) roots_[j] = roots_[j - 1];
    roots_[j] = c;
  }
  for (Canvas* c : roots_) {
    Transform& t = c->transform();
    // Canvases in other render modes are still placed and visited, but nothing in them can be hit.
    const bool hittable = c->renderMode == RenderMode::ScreenSpaceOverlay;
    Walk(t, {}, Matrix4(1.0f), 0, true, hittable, pass);
  }
}

void UISystem::Walk(Transform& t, const Rect& parentRect, const Matrix4& parentWorld,
                    std::uint64_t parentVersion, bool isRoot, bool hittable, Pass& pass) {
  GameObject& obj = t.gameObject();
  // Returning here drops the whole subtree: no placement, drawing or hits below this object.
  if (!obj.activeInHierarchy() || obj.destroyRequested()) return;

  const GameObject::LayoutParts& parts = PartsOf(obj);
  Canvas* canvas = static_cast<Canvas*>(parts.canvas);
  RectTransform* rt = static_cast<RectTransform*>(parts.rect);
  const bool anyCanvas = parts.anyCanvas;
  const bool anyDrawn = parts.anyDrawn;
  // A nested canvas switched off hides its part of the tree.
  if (!isRoot && canvas && !canvas->enabled()) return;

  Rect rect;
  // Most of the UI stands still from frame to frame: an element with a box keeps its matrix
  // until it or something above it moves.
  Matrix4 ownWorld;
  const Matrix4* world = &ownWorld;
  std::uint64_t version = 0;
  if (isRoot) {
    // The screen has to be applied before the rect and matrix are read. The parent arguments are
    // not used for a root.
    canvas->ApplyScreen();
    rect = canvas->rect();
    ownWorld = t.localToWorldMatrix();
    version = canvas->WorldVersion(ownWorld);
  } else if (rt) {
    rt->ApplyLocalPosition(parentRect, anyCanvas);
    rect = rt->ComputeRect(parentRect);
    // Fills in version as well, which the children receive as their parentVersion to tell whether
    // this matrix has changed.
    world = &rt->WorldUnder(parentWorld, parentVersion, version);
  } else {
    // Without a box, rect stays default-constructed, and that is the parent rect the children get.
    ownWorld = parentWorld * t.localMatrix();
    version = RectTransform::NextLayoutVersion();  // worked out afresh on every pass
  }
  const bool hasBox = rt || (isRoot && canvas->drivenByScreen());

  for (const auto& up : obj.components()) {
    // An element without a box goes through the loop even on a plain layout pass, so a missing
    // RectTransform is reported there too.
    if (!anyDrawn || (hasBox && !pass.visit)) break;  // nothing to draw or to complain about
    Component* c = up.get();
    if (c->destroyRequested()) continue;
    auto* g = c->As<Graphic>();
    auto* b = g ? nullptr : c->As<Button>();
    if (!g && !b) continue;
    if (!hasBox) {
      throw std::logic_error(c->typeName() + " on '" + PathOf(obj) +
                             "' is under a canvas but has no RectTransform; add one with "
                             "AddComponent<RectTransform>() so it has a box to be drawn and "
                             "tapped in");
    }
    if (g && g->enabled() && pass.visit) pass.visit(pass.ctx, *g);
  }

  if (pass.hitTest && hittable && anyDrawn) {
    Vector2 local;
    if (RectTransform::ScreenToLocal(*world, pass.point, local) && rect.Contains(local) &&
        HasTarget(obj)) {
      // Later in the walk is drawn later, so it is on top.
      for (const auto& up : obj.components()) {
        Component* c = up.get();
        if (c->destroyRequested() || !c->enabled()) continue;
        auto* g = c->As<Graphic>();
        if ((g && g->raycastTarget) || c->Is<Button>()) {
          pass.hit.target = c;
          break;
        }
      }
      // Replaced even when it comes back null: a panel covering a button, with no button on or
      // above it, leaves the panel as target and no button, so the tap does not reach through.
      pass.hit.button = HandlerFor(obj);
    }
  }

  for (Transform* child : t.children()) {
    Walk(*child, rect, *world, version, false, hittable, pass);
  }
}

// ---------------------------------------------------------------- the frame

void UISystem::PreUpdate(float /*dt*/) {
  const InputState& in = scene().input();
  const Pointer p = ReadPointer(in);
  Pass pass;
  pass.hitTest = true;
  pass.point = p.position;
  Run(pass);
  const Hit hit = pass.hit;

  overUI_ = hit.target != nullptr;
  hovered_ = hit.button;
  if (p.down) {
    pressOverUI_ = overUI_;
    pressed_ = hit.button;
  }
  // Decided by where the press began, not where the pointer is now: a drag from a panel onto the
  // street stays consumed, one from the street onto a panel does not.
  consumed_ = pressOverUI_ && (p.down || p.held || p.up);
  // pressed_ itself survives sliding off the button, so sliding back shows it pressed again and a
  // release there still clicks.
  pressedInside_ = p.held && pressed_ && pressed_ == hit.button;
  hoverHighlight_ = !p.down && !p.held && in.touches.empty();

  Button* click = nullptr;
  if (p.up) {
    // The click is picked before pressed_ is cleared on the next line; the other order would lose
    // it.
    if (!p.canceled && pressed_ && pressed_ == hit.button) click = pressed_.get();
    pressed_ = nullptr;
  }
  // Cleared only on an idle frame, so the release frame itself still counts as consumed.
  if (!p.down && !p.held && !p.up) pressOverUI_ = false;
  // Last, so handlers see a settled system (they may open popups, destroy buttons ...).
  if (click) Tap(*click);
}

void UISystem::LateStep(float dt) {
  Button* pressed = pressedInside_ ? pressed_.get() : nullptr;
  Button* hovered = hoverHighlight_ ? hovered_.get() : nullptr;
  for (Button* b : buttons_) {
    SelectionState s = SelectionState::Normal;
    // The order sets the priority: a disabled button never shows as pressed or highlighted, and
    // pressed beats hovered.
    if (!b->interactable) {
      s = SelectionState::Disabled;
    } else if (b == pressed) {
      s = SelectionState::Pressed;
    } else if (b == hovered) {
      s = SelectionState::Highlighted;
    }
    b->ShowState(s, dt);
  }
}

// ---------------------------------------------------------------- taps

UISystem::Hit UISystem::RaycastAt(Vector2 screenPoint) {
  Pass pass;
  pass.hitTest = true;
  pass.point = screenPoint;
  // Lays everything out again first, so the hit matches current positions; the frame's own press
  // and hover state is untouched.
  Run(pass);
  return pass.hit;
}

bool UISystem::Tap(Button& button) {
  if (button.destroyRequested() || !button.IsInteractable()) return false;
  // Needed because callers can pass a button directly, without a walk that would have skipped a
  // switched-off canvas.
  for (const Transform* t = &button.transform(); t; t = t->parent()) {
    const Canvas* c = t->gameObject().GetComponent<Canvas>();
    if (c && !c->enabled()) return false;
  }
  button.onClick.Invoke();
  return true;
}

Button* UISystem::TapAt(Vector2 screenPoint) {
  Button* b = RaycastAt(screenPoint).button;
  // Null as well when a button is there but Tap refuses it.
  return b && Tap(*b) ? b : nullptr;
}

void UISystem::Layout() {
  Pass pass;
  Run(pass);
}

}  // namespace engine
