// Template instances put aside at their destruction and taken up again, set back to what their
// recipe built.
#include "engine/core/InstancePool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {

InstanceRecord::InstanceRecord() = default;
InstanceRecord::~InstanceRecord() = default;

InstancePool::InstancePool(Scene& scene) : scene_(scene) {}

InstancePool::~InstancePool() = default;

// ---------------------------------------------------------------- building

bool InstancePool::BeginRecord(const Template& tmpl) {
  if (building_) {
    // A recipe that instantiates: the inner instance is part of the outer one's build.
    building_->spoiled = true;
    return false;
  }
  pending_ = std::make_unique<InstanceRecord>();
  pending_->templateId = tmpl.id();
  building_ = pending_.get();
  return true;
}

void InstancePool::NoteCreated(GameObject& obj) {
  InstanceRecord& r = *building_;
  obj.instance_ = &r;
  r.objects.push_back({});
  r.objects.back().object = &obj;
  if (!r.root) {
    r.root = &obj;
    obj.ownedInstance_ = std::move(pending_);
  }
}

void InstancePool::NoteAttached(GameObject& obj, Component& c) {
  InstanceRecord* r = obj.instance_;
  if (r && r == building_) {
    r->attached.push_back(&c);
    return;
  }
  // A recipe reaching outside its root, or a component added to an instance later on.
  if (building_) building_->spoiled = true;
  if (r) Dissolve(*r);
}

void InstancePool::EndRecord(std::size_t awakeMark) {
  InstanceRecord* r = building_;
  building_ = nullptr;
  if (!r) return;
  r->building = false;
  if (pending_) {  // no root was made
    pending_.reset();
    return;
  }
  if (r->spoiled || !Snapshot(*r, awakeMark)) Dissolve(*r);
}

void InstancePool::AbortRecord() {
  InstanceRecord* r = building_;
  if (!r) return;
  building_ = nullptr;
  r->building = false;
  if (pending_) {
    pending_.reset();
  } else {
    Dissolve(*r);
  }
}

bool InstancePool::Snapshot(InstanceRecord& r, std::size_t awakeMark) {
  // Exactly the root's subtree: every object of the build under the root, nothing else there.
  std::size_t inTree = 0;
  bool foreign = false;
  auto walk = [&](auto& self, const GameObject& o) -> void {
    ++inTree;
    if (o.instance_ != &r) foreign = true;
    for (const Transform* child : o.transform().children()) self(self, child->gameObject());
  };
  walk(walk, *r.root);
  if (foreign || inTree != r.objects.size()) return false;

  for (const Component* c : r.attached) {
    if (!c->copy_ || c->destroyRequested_ || c->IsInvoking()) return false;
  }
  for (const auto& task : scene_.tasks_) {
    const Component* owner = task.owner.get();
    if (owner && owner->gameObject_->instance_ == &r) return false;
  }
  for (std::size_t i = awakeMark; i < scene_.awakeQueue_.size(); ++i) {
    Component* c = scene_.awakeQueue_[i];
    if (c->gameObject_->instance_ != &r) return false;
    r.awakeOrder.push_back(c);
  }

  for (InstanceRecord::ObjectState& st : r.objects) {
    const GameObject& o = *st.object;
    st.name = o.name;
    st.tag = o.tag;
    st.layer = o.layer;
    st.activeSelf = o.activeSelf_;
    st.activeInHierarchy = o.activeInHierarchy_;
    st.position = o.transform_.localPosition_;
    st.rotation = o.transform_.localRotation_;
    st.scale = o.transform_.localScale_;
  }
  r.snapshot.reserve(r.attached.size());
  for (const Component* c : r.attached) r.snapshot.push_back(c->copy_->clone(*c));
  return true;
}

// ---------------------------------------------------------------- edits

void InstancePool::Dissolve(InstanceRecord& r) {
  if (r.building) {
    r.spoiled = true;
    return;
  }
  for (const InstanceRecord::ObjectState& st : r.objects) st.object->instance_ = nullptr;
  r.root->ownedInstance_.reset();  // r is gone from here on
}

void InstancePool::NoteReparent(GameObject& child, GameObject* newParent) {
  // The build's own moves are checked when it ends.
  if (InstanceRecord* r = child.instance_; r && !r->building && r->root != &child) Dissolve(*r);
  if (!newParent) return;
  if (InstanceRecord* r = newParent->instance_; r && !r->building) Dissolve(*r);
}

void InstancePool::NoteReorder(GameObject& parent) {
  if (InstanceRecord* r = parent.instance_; r && !r->building) Dissolve(*r);
}

void InstancePool::NoteDestroy(GameObject& obj) {
  if (InstanceRecord* r = obj.instance_; r && r->root != &obj) Dissolve(*r);
}

void InstancePool::NoteDestroy(Component& c) {
  if (InstanceRecord* r = c.gameObject_->instance_) Dissolve(*r);
}

// ---------------------------------------------------------------- retiring and taking up

bool InstancePool::Retire(GameObject& root) {
  InstanceRecord* r = root.ownedInstance_.get();
  if (!r || r->building) return false;
  r->retiring = true;
  for (const InstanceRecord::ObjectState& st : r->objects) {
    ObjectTable::Suspend(*st.object);
    for (const auto& c : st.object->components_) ObjectTable::Suspend(*c);
  }
  // Its parent went too, or it was detached from it already.
  root.transform_.parent_ = nullptr;
  root.transform_.Changed();
  retired_.push_back(std::move(root.ownedInstance_));
  return true;
}

InstanceRecord* InstancePool::Keeper(const GameObject& obj) const {
  InstanceRecord* r = obj.instance_;
  return r && r->retiring ? r : nullptr;
}

void InstancePool::Shelve() {
  for (auto& rec : retired_) {
    auto it = std::find_if(buckets_.begin(), buckets_.end(),
                           [&](const Bucket& b) { return b.templateId == rec->templateId; });
    if (it == buckets_.end()) {
      buckets_.push_back({rec->templateId, {}});
      it = buckets_.end() - 1;
    }
    it->free.push_back(std::move(rec));
  }
  retired_.clear();
}

GameObject* InstancePool::Take(const Template& tmpl) {
  auto it = std::find_if(buckets_.begin(), buckets_.end(),
                         [&](const Bucket& b) { return b.templateId == tmpl.id(); });
  if (it == buckets_.end() || it->free.empty()) return nullptr;
  std::unique_ptr<InstanceRecord> rec = std::move(it->free.back());
  it->free.pop_back();
  InstanceRecord& r = *rec;

  // New lives first, so that Refs between the instance's own objects follow them over.
  ObjectTable::BeginRemap();
  for (const InstanceRecord::ObjectState& st : r.objects) {
    ObjectTable::Resume(*st.object);
    for (const auto& c : st.object->components_) ObjectTable::Resume(*c);
  }
  for (std::size_t i = 0; i < r.attached.size(); ++i) {
    r.attached[i]->copy_->assign(*r.attached[i], *r.snapshot[i]);
  }
  ObjectTable::EndRemap();

  for (std::size_t i = 0; i < r.objects.size(); ++i) {
    const InstanceRecord::ObjectState& st = r.objects[i];
    GameObject& o = *st.object;
    if (i > 0) o.name = st.name;
    o.tag = st.tag;
    o.layer = st.layer;
    o.activeSelf_ = st.activeSelf;
    o.activeInHierarchy_ = st.activeInHierarchy;
    o.destroyRequested_ = false;
    o.leaving_ = false;
    o.ComponentsChanged();  // its components are no longer on their way out
    o.transform_.localPosition_ = st.position;
    o.transform_.localRotation_ = st.rotation;
    o.transform_.localScale_ = st.scale;
    o.transform_.Changed();  // what reads world placements must see the instance afresh
  }

  // Into the scene's lists in the order a fresh build puts them there.
  Scene& s = scene_;
  for (auto& obj : r.storage) s.AddObject(std::move(obj));
  r.storage.clear();
  for (Component* c : r.attached) s.Track(*c);
  for (Component* c : r.awakeOrder) s.awakeQueue_.push_back(c);
  r.retiring = false;
  GameObject* root = r.root;
  root->ownedInstance_ = std::move(rec);
  return root;
}

std::size_t InstancePool::pooledCount() const {
  std::size_t n = 0;
  for (const Bucket& b : buckets_) n += b.free.size();
  return n;
}

void InstancePool::Clear() {
  retired_.clear();
  buckets_.clear();
  pending_.reset();
  building_ = nullptr;
}

}  // namespace engine
