// The base of every behaviour and every piece of state attached to a scene object, with the
// lifecycle the game rules rely on:
//   Awake       once, when the object is first active (after the whole scene or template is built)
//   OnEnable    each time the component becomes enabled on an active object
//   Start       once, at the start of the frame after it was first enabled
//   FixedUpdate every fixed physics step (0.02 s)
//   Update      every frame;  LateUpdate after the tweens of the frame
//   OnDisable   each time it stops being enabled and active;  OnDestroy when it is destroyed
// Contacts arrive as OnTriggerEnter / OnTriggerExit / OnCollisionEnter with the other collider.
//
// Delayed and repeating calls are addressed by method name: a component registers the methods
// that may be called by name (RegisterMethod), then Invoke / InvokeRepeating / CancelInvoke
// them. Calls of the same name add up; cancelling a name removes every pending call of it; a
// call is removed before it runs, so it may schedule itself again; calls die with the component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
class Component;

namespace detail {
// How the scene's pool of template instances copies a component of one type: a snapshot of it
// as the recipe built it, and the reset of a recycled one from that snapshot. Types that cannot
// be copied have none, and instances holding one are not pooled. A member that says it can be
// copied but cannot (a vector of unique_ptr) stops AddComponent<T> from compiling here: give
// such a component a deleted copy constructor, and its instances are simply not pooled.
struct ComponentCopy {
  std::unique_ptr<Component> (*clone)(const Component& from);
  void (*assign)(Component& to, const Component& from);
};
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& from) {
  return std::make_unique<T>(static_cast<const T&>(from));
}
template <class T>
void AssignComponent(Component& to, const Component& from) {
  static_cast<T&>(to) = static_cast<const T&>(from);
}
template <class T>
inline constexpr ComponentCopy kComponentCopy{&CloneComponent<T>, &AssignComponent<T>};
template <class T>
constexpr const ComponentCopy* ComponentCopyOf() {
  if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
    return &kComponentCopy<T>;
  } else {
    return nullptr;
  }
}
}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // From Destroy() until the component is gone at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

  // Lifecycle hooks, all optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Contacts (delivered to every component of both objects).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}

  // Calls by method name. A method may take an int, as an animation event can pass one; a call
  // by name without one gives it 0, and a method without one ignores the int it is given.
  void RegisterMethod(std::string name, std::function<void()> method);
  void RegisterMethod(std::string name, std::function<void(int)> method);
  bool HasMethod(std::string_view name) const { return FindMethod(name) >= 0; }
  void Invoke(std::string_view name, float delay);
  void InvokeRepeating(std::string_view name, float delay, float rate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;
  // Runs a registered method now (what the delayed call does when it is due).
  void CallMethod(std::string_view name);
  void CallMethod(std::string_view name, int argument);

  // Timed tasks by name.
  void StartCoroutine(std::string name, Coroutine task);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();
  bool IsCoroutineRunning(std::string_view name) const;

  // Shortcuts to the object's components.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Human-readable type name for the tree dump and error messages.
  virtual std::string typeName() const;

  // This component as a U, or nullptr: what dynamic_cast<U*> gives, without its cost once the
  // component's class has been asked about U (see ComponentType).
  template <class U>
  U* As() {
    if (!Is<U>()) return nullptr;
    if constexpr (std::is_base_of_v<Component, U>) {
      return static_cast<U*>(this);
    } else {
      return dynamic_cast<U*>(this);
    }
  }
  template <class U>
  const U* As() const {
    return const_cast<Component*>(this)->As<U>();
  }
  template <class U>
  bool Is() const {
    if constexpr (std::is_base_of_v<U, Component>) return true;
    return type_ ? type_->Is<U>(*this) : dynamic_cast<const U*>(this) != nullptr;
  }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Invoker;
  friend class InstancePool;

  struct Method {
    std::string name;
    std::function<void()> fn;
    std::function<void(int)> fnInt;  // instead of fn, for a method that takes an int
    int pending = 0;                 // pending calls of this name
    unsigned generation = 0;         // bumped by a cancel, so queued entries of before are dropped
  };
  int FindMethod(std::string_view name) const;
  void CallMethodAt(std::size_t index, int argument);
  int RequireMethod(std::string_view name, const char* what) const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool wantsUpdate_ = true, wantsFixedUpdate_ = true, wantsLateUpdate_ = true;
  const ComponentType* type_ = nullptr;  // set by AddComponent<T>
  const detail::ComponentCopy* copy_ = nullptr;
  // Its places in the scene's lists (all, update, fixed, late), so that the end of a frame
  // closes the gaps from the first one on instead of reading every component.
  std::uint32_t listIndex_[4] = {0, 0, 0, 0};
  std::vector<Method> methods_;
};

}  // namespace engine
