// Anchored layout: rects from anchors, pivot and size; positions written to the Transform and
// moves on the Transform folded back.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Works out where anchored elements sit and answers queries about their corners and hits. Sizes
// come down from the parent's rect through ComputeRect; positions go through ApplyLocalPosition,
// which first lets Reconcile take in moves made on the Transform and then writes the anchored
// place back. Setters follow one order: Reconcile, change the field, Place. World queries call
// RefreshChain before they read a matrix. An object with a screen-driven canvas takes its rect
// from the canvas and is never placed here.
const Canvas* ScreenCanvasOn(const GameObject& obj) {
  const Canvas* c = obj.GetComponent<Canvas>();
  return c && c->drivenByScreen() ? c : nullptr;
}

// Parents first, so every level is placed inside an up-to-date parent.
void RefreshUp(const Transform& t) {
  if (t.parent()) RefreshUp(*t.parent());
  GameObject& obj = t.gameObject();
  if (auto* c = obj.GetComponent<Canvas>(); c && c->drivenByScreen()) {
    c->ApplyScreen();
  } else if (auto* rt = obj.GetComponent<RectTransform>()) {
    rt->ApplyLocalPosition(t.parent() ? RectTransform::RectOf(*t.parent()) : Rect{});
  }
}
}  // namespace

Rect RectTransform::RectOf(const Transform& t) {
  const GameObject& obj = t.gameObject();
  if (const Canvas* c = ScreenCanvasOn(obj)) return c->rect();
  if (const auto* rt = obj.GetComponent<RectTransform>()) return rt->rect();
  return {};
}

Rect RectTransform::ParentRect() const {
  const Transform* p = transform().parent();
  return p ? RectOf(*p) : Rect{};
}

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
  // With anchors 0 to 1 in a parent 800 wide, a sizeDelta of -20 gives 780. With both anchors
  // equal, the size is just sizeDelta.
  const Vector2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  if (const Canvas* c = ScreenCanvasOn(gameObject())) return c->rect();
  return ComputeRect(ParentRect());
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  // The pivot picks the point between the two anchors: anchors 0.2 and 0.6 with pivot 0.5 give 0.4
  // of the parent's size.
  const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRect.min() + parentRect.size() * anchor;
}

void RectTransform::Reconcile() const {
  const Vector3& lp = transform().localPosition();
  const Vector2 local(lp.x, lp.y);
  // The first call takes the Transform's position as it stands and derives anchoredPosition from
  // it, so adding the component does not move the object.
  if (!adopted_) {
    adopted_ = true;
    anchoredPosition_ = local - AnchorReference(ParentRect());
    lastApplied_ = local;
    return;
  }
  // lastApplied_ holds the position last written or seen here, so a difference means something
  // else moved the Transform. Moving it from 10 to 15 adds 5 to anchoredPosition.
  if (local != lastApplied_) {
    anchoredPosition_ += local - lastApplied_;
    lastApplied_ = local;
  }
}

void RectTransform::ApplyLocalPosition(const Rect& parentRect, bool mayHaveCanvas) const {
  if (mayHaveCanvas && ScreenCanvasOn(gameObject())) return;  // the canvas places itself
  // This must come before the write below, which would otherwise overwrite a move made on the
  // Transform.
  Reconcile();
  const Vector2 p = AnchorReference(parentRect) + anchoredPosition_;
  Transform& t = transform();
  const Vector3& lp = t.localPosition();
  if (lp.x != p.x || lp.y != p.y) t.SetLocalPosition({p.x, p.y, lp.z});
  lastApplied_ = p;
}

const Matrix4& RectTransform::WorldUnder(const Matrix4& parentWorld, std::uint64_t parentVersion,
                                         std::uint64_t& version) const {
  const Transform& t = transform();
  // The matrix is reused only if it has been worked out before, the one above still has the same
  // number, and this transform has not changed since worldAt_. The new number then makes the
  // elements below work theirs out again.
  if (version_ == 0 || parentVersion != parentVersion_ || t.changeStamp() > worldAt_) {
    world_ = parentWorld * t.localMatrix();
    worldAt_ = Transform::ChangeClock();
    parentVersion_ = parentVersion;
    version_ = NextLayoutVersion();
  }
  version = version_;
  return world_;
}

void RectTransform::RefreshChain() const {
  RefreshUp(transform());
}

void RectTransform::Place() {
  // The parent's rect depends on sizes and not on where the ancestors sit, so the chain need not
  // be refreshed first.
  ApplyLocalPosition(ParentRect());
}

Vector2 RectTransform::anchoredPosition() const {
  Reconcile();
  return anchoredPosition_;
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // Reconcile runs while the old anchors are still set, because a first adoption measures
  // anchoredPosition from them.
  Reconcile();
  anchorMin_ = v;
  Place();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Reconcile();
  anchorMax_ = v;
  Place();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Reconcile();
  anchorMin_ = min;
  anchorMax_ = max;
  Place();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Reconcile();
  anchoredPosition_ = v;
  Place();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Reconcile();
  sizeDelta_ = v;
  Place();
}

void RectTransform::SetPivot(Vector2 v) {
  Reconcile();
  pivot_ = v;
  Place();
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Reconcile();
  const Vector2 delta = v - (anchoredPosition_ - sizeDelta_ * pivot_);
  sizeDelta_ -= delta;
  // For size 100, pivot 0.5 and position 0, moving the lower offset from -50 to -30 gives delta
  // 20, size 80 and position 10. The upper offset stays at 10 + 40 = 50.
  anchoredPosition_ += delta * (Vector2(1, 1) - pivot_);
  Place();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Reconcile();
  const Vector2 delta = v - (anchoredPosition_ + sizeDelta_ * (Vector2(1, 1) - pivot_));
  sizeDelta_ += delta;
  // The mirror case: moving the upper offset from 50 to 70 gives size 120 and position 10, and the
  // lower offset stays at -50.
  anchoredPosition_ += delta * pivot_;
  Place();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Reconcile();
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Rect parent = ParentRect();
  const float span = parent.size()[i] * (anchorMax_[i] - anchorMin_[i]);
  // In a parent 800 wide, anchors 0.25 and 0.75 span 400, so a size of 300 needs a sizeDelta of
  // -100.
  sizeDelta_[i] = size - span;
  Place();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  RefreshChain();
  const Rect r = rect();
  const Matrix4 m = transform().localToWorldMatrix();
  const Vector2 local[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) corners[i] = Vector3(m * Vector4(local[i], 0, 1));
}

Rect RectTransform::GetWorldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // Starts from a real corner and takes in all four, since under rotation a different corner may
  // be the lowest or leftmost.
  Vector2 lo(c[0]), hi(c[0]);
  for (const Vector3& v : c) {
    lo = glm::min(lo, Vector2(v));
    hi = glm::max(hi, Vector2(v));
  }
  return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenToLocal(const Matrix4& m, Vector2 p, Vector2& local) {
  // The element lies in its local z = 0 plane; solve world.xy = A * local.xy + t.xy.
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  // A matrix that flattens the element onto a line or point has no inverse; local is then left
  // unset.
  if (std::abs(det) < 1e-12f) return false;
  const float px = p.x - m[3][0], py = p.y - m[3][1];
  local = {(d * px - b * py) / det, (a * py - c * px) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  RefreshChain();
  Vector2 local;
  return ScreenToLocal(transform().localToWorldMatrix(), screenPoint, local) &&
         rect().Contains(local);
}

}  // namespace engine
