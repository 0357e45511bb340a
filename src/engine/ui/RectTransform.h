// The box of a UI element, beside its Transform: where it hangs in its parent's rect (anchors),
// where its pivot sits relative to those anchors (anchoredPosition), how much bigger it is than
// the anchored area (sizeDelta), and which point of it is the pivot. Offsets are the same thing
// seen as the distances of its corners from the anchors. Scale and rotation come from the
// Transform.
//
// The Transform stays the truth for position: the rect writes the pivot's place into the
// Transform's local position, and a move made on the Transform directly (a tween of the world
// position, SetParent keeping the world placement) is folded back into anchoredPosition the
// next time the rect is read. So a coin tweened across the screen and a button anchored to the
// top right both behave: the first goes where it is moved, the second follows the screen when
// it changes size.
//
// When a RectTransform is added to an object that already has a local position, it keeps that
// position (its anchoredPosition is worked out from it). Setters place this element at once;
// its children follow at the next frame's layout pass or when they are queried.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 pivot() const { return pivot_; }
  // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the
  // upper-right anchor.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Changing the pivot keeps anchoredPosition, so the box moves around the pivot's place.
  void SetPivot(Vector2 v);
  // Keep the other corner where it is.
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Gives the element this size along one axis, whatever its anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The box in its own local space: the pivot is at (0, 0).
  Rect rect() const;
  // The four corners in world space (screen pixels under an overlay canvas): lower left, upper
  // left, upper right, lower right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The axis-aligned bounds of the world corners.
  Rect GetWorldRect() const;
  // Whether a screen point falls inside the box (rotation and scale included).
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // For the UI system's layout pass, which walks the tree once with the parents' rects in hand.
  // The rect children anchor to: a screen-driven canvas's rect, a RectTransform's rect, or an
  // empty rect at the origin for a plain object.
  static Rect RectOf(const Transform& t);
  Rect ComputeRect(const Rect& parentRect) const;
  // `mayHaveCanvas`: false when the caller knows the object carries no Canvas, which spares
  // the look for a screen canvas that places itself.
  void ApplyLocalPosition(const Rect& parentRect, bool mayHaveCanvas = true) const;
  // Solves a world-space matrix's screen plane for a local point; false for a degenerate
  // (zero-scale) matrix.
  static bool ScreenToLocal(const Matrix4& localToWorld, Vector2 screenPoint, Vector2& local);
  // The element's local-to-world matrix for the layout pass: parentWorld * the transform's
  // local matrix, kept from the last pass while this transform has not changed and the matrix
  // above is still the one it was worked out under. Every matrix the pass works out gets a new
  // number from LayoutVersion() (`parentVersion` is the one above; `version` gets this one's),
  // so an element skipped for a while (switched off, or moved to another parent) still sees
  // that the matrix above is not the one it knew.
  const Matrix4& WorldUnder(const Matrix4& parentWorld, std::uint64_t parentVersion,
                            std::uint64_t& version) const;
  static std::uint64_t NextLayoutVersion() { return ++layoutClock_; }

 private:
  Vector2 AnchorReference(const Rect& parentRect) const;
  Rect ParentRect() const;
  void Reconcile() const;
  void RefreshChain() const;
  void Place();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  // Read-time reconciliation with the Transform changes these from const queries.
  mutable Vector2 anchoredPosition_{0, 0};
  mutable Vector2 lastApplied_{0, 0};
  mutable bool adopted_ = false;
  // The layout pass's matrix, when it was worked out (Transform::ChangeClock), the number of
  // the matrix above it was worked out under and its own number (0: never worked out).
  mutable Matrix4 world_{1.0f};
  mutable std::uint64_t worldAt_ = 0;
  mutable std::uint64_t parentVersion_ = 0;
  mutable std::uint64_t version_ = 0;
  static inline std::uint64_t layoutClock_ = 0;
};

}  // namespace engine
