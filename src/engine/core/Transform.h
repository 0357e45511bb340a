// Placement of an object: local position, rotation and scale under an optional parent, and the
// world placement derived from them. Every GameObject has exactly one Transform.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) { Changed(); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world placement by default, as a re-parented object should not jump.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range with a clear message for a bad index.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names "a/b/c"; nullptr when none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;
  Transform& root();

  // Local placement.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Moved();
  }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Changed();
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Changed();
  }
  Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) {
    localRotation_ = math::Euler(e);
    Changed();
  }

  // When the local placement last changed, on one clock that every transform shares and that
  // only runs forward, so a later change always reads later, also on a transform built where a
  // destroyed one stood. What reads world placements (the contact search) remembers when it
  // last looked and skips everything whose chain of parents has not changed since.
  //   changeStamp(): any change of the local position, rotation, scale or the parent;
  //   linearStamp(): a change of the rotation, the scale or the parent (not a move).
  std::uint64_t changeStamp() const { return changeStamp_; }
  std::uint64_t linearStamp() const { return linearStamp_; }
  // The clock's reading now: every change so far is stamped at or before it.
  static std::uint64_t ChangeClock() { return changeClock_; }

  // World placement.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3(0, 1, 0));

  Matrix4 localMatrix() const;
  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class InstancePool;
  void DetachFromParent();
  void Moved() { changeStamp_ = ++changeClock_; }
  void Changed() { linearStamp_ = changeStamp_ = ++changeClock_; }

  // One clock for every scene: stamps are only compared with stamps, so it is never reset.
  inline static std::uint64_t changeClock_ = 0;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  std::uint64_t changeStamp_ = 0;
  std::uint64_t linearStamp_ = 0;
};

}  // namespace engine
