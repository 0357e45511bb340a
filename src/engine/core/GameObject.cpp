// Scene objects: active flags and their propagation, component attachment, contact delivery.
#include "engine/core/GameObject.h"

#include "engine/core/InstancePool.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this) {}

// Defined here because the header only forward-declares InstanceRecord, and deleting
// ownedInstance_ needs the complete type.
GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> c, bool wantsUpdate, bool wantsFixed,
                                 bool wantsLate, const detail::ComponentCopy* copy) {
  c->gameObject_ = this;
  c->copy_ = copy;
  Component& ref = *c;
  // Growing the vector moves the pointers, not the components, so ref stays valid. The scene is
  // told last, once the component is listed and knows its object.
  components_.push_back(std::move(c));
  ComponentsChanged();
  InstancePool& pool = scene_->instancePool();
  if (instance_ || pool.recording()) pool.NoteAttached(*this, ref);
  scene_->OnComponentAttached(ref, wantsUpdate, wantsFixed, wantsLate);
}

void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& changed) {
  Transform* p = transform_.parent();
  // Relies on the parent's cached flag, so a parent must be refreshed before its children. Under
  // an inactive parent, switching activeSelf_ changes nothing here and no component is notified.
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.push_back(this);
  }
  for (Transform* child : transform_.children()) {
    child->gameObject().RefreshActiveInHierarchy(changed);
  }
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  OnHierarchyActiveMaybeChanged(activeInHierarchy_);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool /*wasActiveInHierarchy*/) {
  struct Scratch {
    Scene& scene;
    std::vector<GameObject*>& list;
    // Returns the list on every way out, including an exception from a component.
    ~Scratch() { scene.PopActiveScratch(); }
  } scratch{*scene_, scene_->PushActiveScratch()};
  std::vector<GameObject*>& changed = scratch.list;
  // The whole subtree's flags are settled before the first component is notified.
  RefreshActiveInHierarchy(changed);
  // Parents before children, components in the order they were added.
  for (GameObject* obj : changed) {
    // Indexed rather than iterated, because a component added during the loop may reallocate the
    // vector.
    for (std::size_t i = 0; i < obj->components_.size(); ++i) {
      Component& c = *obj->components_[i];
      // Reads the current flag, not the one seen when the list was built, in case an earlier
      // notification changed it.
      if (obj->activeInHierarchy_) {
        scene_->ActivateComponent(c);
      } else {
        scene_->DeactivateComponent(c);
      }
    }
  }
}

// Contacts reach disabled components too (only woken ones), so a behaviour can switch itself
// on in response to a contact.
void GameObject::SendTriggerEnter(Collider& other) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Both flags are checked just before the call, so a component marked for destruction by an
    // earlier handler is skipped.
    if (!c.destroyRequested_ && c.awoken_) c.OnTriggerEnter(other);
  }
}
void GameObject::SendTriggerExit(Collider& other) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.destroyRequested_ && c.awoken_) c.OnTriggerExit(other);
  }
}
void GameObject::SendCollisionEnter(Collider& other) {
  // The size is read again on each pass, so a component added by a handler is reached too, if
  // already awoken.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.destroyRequested_ && c.awoken_) c.OnCollisionEnter(other);
  }
}

}  // namespace engine
