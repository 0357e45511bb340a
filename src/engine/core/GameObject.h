// A scene object: name, tag, layer, active flag, one Transform and its components. Objects are
// made by a Scene (CreateObject, Instantiate) and destroyed through it; the scene owns them.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Template;
struct InstanceRecord;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool destroyRequested() const { return destroyRequested_; }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The template this object was built from (for cloning), or nullptr.
  const Template* sourceTemplate() const { return sourceTemplate_; }

  // Called by Transform when the parent changed; updates the cached hierarchy flag.
  void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);

  // Contact delivery to every component (used by the physics module).
  // What the UI layout pass needs to know of the object's components, kept by the UI system
  // and worked out again only when they change (one added, one marked to go or gone, a pooled
  // instance set back): the pass visits every UI object every frame and would otherwise ask
  // each of its components what it is.
  struct LayoutParts {
    Component* canvas = nullptr;  // the last Canvas not on its way out
    Component* rect = nullptr;    // the last RectTransform not on its way out
    bool anyCanvas = false;       // one on its way out included
    bool anyDrawn = false;        // a graphic or a button not on its way out
    std::uint32_t version = 0;    // componentsVersion() it was worked out at; 0: never
  };
  LayoutParts& layoutParts() const { return layoutParts_; }
  std::uint32_t componentsVersion() const { return componentsVersion_; }

  void SendTriggerEnter(Collider& other);
  void SendTriggerExit(Collider& other);
  void SendCollisionEnter(Collider& other);

 private:
  friend class Scene;
  friend class InstancePool;
  void AttachComponent(std::unique_ptr<Component> c, bool wantsUpdate, bool wantsFixed,
                       bool wantsLate, const detail::ComponentCopy* copy);
  void RefreshActiveInHierarchy(std::vector<GameObject*>& changed);

  Scene* scene_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool leaving_ = false;  // its destroy hooks ran at this frame's end; it is freed or pooled
  const Template* sourceTemplate_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  // The template instance this object is part of, while it can still be pooled (see
  // InstancePool); the instance's root owns the record.
  InstanceRecord* instance_ = nullptr;
  std::unique_ptr<InstanceRecord> ownedInstance_;
  std::size_t sceneIndex_ = 0;  // its place in the scene's list of objects
  std::uint32_t componentsVersion_ = 1;
  mutable LayoutParts layoutParts_;
  void ComponentsChanged() { ++componentsVersion_; }
};

namespace detail {
// A component wants a per-frame hook when its class (or a base between it and Component)
// declares that hook; the type of &T::Update names the class that declared it.
template <class T>
constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool OverridesFixedUpdate =
    !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
constexpr bool OverridesLateUpdate =
    !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  static_cast<Component*>(raw)->type_ = &ComponentType::Of<T>();
  AttachComponent(std::move(c), detail::OverridesUpdate<T>, detail::OverridesFixedUpdate<T>,
                  detail::OverridesLateUpdate<T>, detail::ComponentCopyOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (c->destroyRequested_) continue;
    if (auto* t = c->template As<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (c->destroyRequested_) continue;
    if (auto* t = c->template As<T>()) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children()) {
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
