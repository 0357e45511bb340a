// Placement of an object: local position, rotation and scale under an optional parent, and the
// world placement derived from them. Every GameObject has exactly one Transform.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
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
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { localRotation_ = math::Euler(e); }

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

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
