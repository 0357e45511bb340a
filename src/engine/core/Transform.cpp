// Transform hierarchy and the world/local conversions.
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/InstancePool.h"

namespace engine {

// Stores only local placement and derives world values on demand by walking the parent chain;
// world setters convert back to local through the parent. The parent pointer and the parent's
// child list mirror each other, so both are edited together. Placement and parent changes advance
// the shared change clock, while hierarchy edits notify the instance pool before touching the
// links.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parent chain endless, so it is refused before anything
  // changes.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    throw std::logic_error("Transform::SetParent: '" + gameObject().name +
                           "' cannot become a child of itself or of its own descendant");
  }
  InstancePool::NoteReparent(gameObject(), parent ? &parent->gameObject() : nullptr);
  // World placement and active state depend on the old parent chain, so they are read before
  // detaching.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed();
  // Without this step the local values stay as they are and the object takes its place relative to
  // the new parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
    // World scale 6 under a parent of scale 2 becomes local scale 3. On an axis where the parent's
    // scale is 0, the world value is used unchanged.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale(
        {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  // Runs last, so the new active state is judged with the new parent in place.
  gameObject().OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw std::out_of_range("Transform::GetChild(" + std::to_string(index) + "): '" +
                            gameObject().name + "' has " + std::to_string(childCount()) +
                            " children");
  }
  return children_[static_cast<std::size_t>(index)];
}

// An empty path returns this transform. Among children of the same name the first one wins, and
// the search does not go back to try a later one when the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts positions after this child has been taken out: in A, B, C, moving A to 1 gives
// B, A, C. Out-of-range values are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  InstancePool::NoteReorder(parent_->gameObject());
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // Larger than a real child count, so the clamp turns it into the last position.
  SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Scale applies first, then rotation, then translation, the same order as in TransformPoint.
Matrix4 Transform::localMatrix() const {
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, localScale_);
  return m;
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 m = localMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Matrix4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Parents multiply from the left, so the local rotation is applied first and the root's last.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ =
      parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  Changed();
}

// Multiplies scales axis by axis and ignores rotations between levels, so it is inexact under a
// rotated child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 r = localRotation_ * (p * localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(r) : r;
}

// Undoes TransformPoint from the root down: with position 10 and scale 2, world 14 gives (14 - 10)
// / 2 = 2. An axis with zero scale gives 0 instead of dividing by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 r = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    // The delta is turned by the world rotation but not scaled, so a length of 1 moves one world
    // unit whatever the scale.
    SetPosition(position() + rotation() * delta);
  }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion r = math::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  SetRotation(math::LookRotation(worldPoint - position(), up));
}

}  // namespace engine
