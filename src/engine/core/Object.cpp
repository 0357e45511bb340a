// The table of object handles: slots handed out and taken back, generations moved on.
#include "engine/core/Object.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Storage {
  std::vector<std::uint32_t> free;  // released slots, reused last-in first-out
  std::vector<std::uint32_t> resumed;
  std::size_t inUse = 0;
};

// Never destroyed: objects of static lifetime may outlive any other static.
Storage& Store() {
  static Storage* s = new Storage();
  return *s;
}

}  // namespace

// The slots themselves live in a vector that is never destroyed either; slots_ points at its
// data and follows it when it grows.
namespace {
std::vector<ObjectSlot>& Slots() {
  static auto* v = new std::vector<ObjectSlot>(1);
  return *v;
}
}  // namespace

void ObjectTable::Grow() {
  auto& v = Slots();
  v.emplace_back();
  slots_ = v.data();
}

ObjectHandle ObjectTable::Acquire(Object& o) {
  Storage& st = Store();
  std::uint32_t slot;
  if (!st.free.empty()) {
    slot = st.free.back();
    st.free.pop_back();
  } else {
    Grow();
    slot = static_cast<std::uint32_t>(Slots().size() - 1);
  }
  ++st.inUse;
  ObjectSlot& s = slots_[slot];
  s.owner = &o;
  s.born = s.generation;
  return {slot, s.generation};
}

void ObjectTable::Release(Object& o) {
  const std::uint32_t slot = o.handle_.slot;
  if (slot == 0) return;  // a snapshot copy: it never had a slot
  ObjectSlot& s = slots_[slot];
  if (s.owner != &o) return;
  s.owner = nullptr;
  ++s.generation;
  s.resumed = false;
  Storage& st = Store();
  --st.inUse;
  st.free.push_back(slot);
}

void ObjectTable::Suspend(Object& o) {
  const std::uint32_t slot = o.handle_.slot;
  if (slot == 0 || slots_[slot].owner != &o) return;
  // The owner keeps the slot; every handle to the life that ended is stale from here on.
  ++slots_[slot].generation;
}

void ObjectTable::Resume(Object& o) {
  const std::uint32_t slot = o.handle_.slot;
  if (slot == 0) return;
  ObjectSlot& s = slots_[slot];
  o.handle_.generation = s.generation;
  if (remapping_ && !s.resumed) {
    s.resumed = true;
    Store().resumed.push_back(slot);
  }
}

void ObjectTable::BeginRemap() {
  remapping_ = true;
}

void ObjectTable::EndRemap() {
  remapping_ = false;
  Storage& st = Store();
  for (std::uint32_t slot : st.resumed) slots_[slot].resumed = false;
  st.resumed.clear();
}

void ObjectTable::Remap(ObjectHandle& h) {
  if (h.slot == 0) return;
  const ObjectSlot& s = slots_[h.slot];
  // An earlier life of the same storage: moved on to the life just begun.
  if (s.resumed && h.generation >= s.born && h.generation < s.generation) {
    h.generation = s.generation;
  }
}

std::size_t ObjectTable::slotsInUse() {
  return Store().inUse;
}

Object::~Object() {
  ObjectTable::Release(*this);
}

}  // namespace engine
