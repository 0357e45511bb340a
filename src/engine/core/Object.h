// The base of everything that lives in a scene (objects and their components), and Ref<T>, a
// reference that reads as empty once its target is destroyed. The game keeps lists of objects
// that may be destroyed under it; a Ref makes "is it still there?" a safe question.
//
// Identity is a handle: a slot in one table of live objects and the generation of that slot.
// When an object is gone its slot's generation moves on, so every handle to it goes stale at
// once, and whatever lives in that slot or at that address next has a handle of its own.
// Refs hold handles, never addresses: two Refs are equal when they name the same life of the
// same object, and a Ref to a gone object can never find its successor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/BlockPool.h"

namespace engine {

struct ObjectHandle {
  std::uint32_t slot = 0;  // 0: no object
  std::uint32_t generation = 0;

  explicit operator bool() const { return slot != 0; }
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object;

// One slot of the table: who holds it and which life of it is current.
struct ObjectSlot {
  Object* owner = nullptr;
  std::uint32_t generation = 0;
  std::uint32_t born = 0;  // the generation the owner got the slot with
  bool resumed = false;    // resumed since ObjectTable::BeginRemap
};

// The table behind the handles. Everything runs on the main thread, so it takes no lock.
class ObjectTable {
 public:
  // The object a handle names, or nullptr when that life of it is over.
  static Object* Resolve(ObjectHandle h) {
    const ObjectSlot& s = slots_[h.slot];
    return s.generation == h.generation ? s.owner : nullptr;
  }

  // Slots in use (live objects and pooled storage), for tests.
  static std::size_t slotsInUse();

  // Used by the scene's pool of template instances (see Scene): an instance put aside keeps its
  // slots, its handles going stale; taken out again, it gets the next generation of each.
  static void Suspend(Object& o);
  static void Resume(Object& o);
  // While a taken-out instance is reset from the snapshot of its first build, a Ref copied from
  // the snapshot that names an earlier life of one of the instance's own objects is moved on to
  // that object's new life (the snapshot was taken when those lives were current).
  static void BeginRemap();
  static void EndRemap();
  static bool remapping() { return remapping_; }
  static void Remap(ObjectHandle& h);

 private:
  friend class Object;
  static ObjectHandle Acquire(Object& o);
  static void Release(Object& o);
  static void Grow();

  // Slot 0 is never handed out: the empty handle resolves to nothing.
  static inline ObjectSlot nullSlot_[1] = {};
  static inline ObjectSlot* slots_ = nullSlot_;
  static inline bool remapping_ = false;
};

class Object {
 public:
  Object() : handle_(ObjectTable::Acquire(*this)) {}
  virtual ~Object();

  // Objects and components of one size are kept side by side (see BlockPool), so the frame's
  // walks over them read memory in order.
  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

  // True until the object is gone (end of the frame of its destruction).
  bool alive() const { return handle_ && ObjectTable::Resolve(handle_) == this; }
  // This life's handle; once the object is gone, the stale handle of the life that ended.
  ObjectHandle handle() const { return handle_; }

 protected:
  // Copies exist only as the scene's snapshots of a freshly built template instance: a copy
  // has no handle (a Ref to it is empty), and assigning one object to another copies settings
  // and state but never identity.
  Object(const Object&) noexcept {}
  Object& operator=(const Object&) noexcept { return *this; }

 private:
  friend class ObjectTable;
  ObjectHandle handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), h_(p ? static_cast<const Object*>(p)->handle() : ObjectHandle{}) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.get()), h_(other.handle()) {}
  Ref(const Ref& other) : ptr_(other.ptr_), h_(other.h_) {
    if (ObjectTable::remapping()) ObjectTable::Remap(h_);
  }
  Ref& operator=(const Ref& other) {
    ptr_ = other.ptr_;
    h_ = other.h_;
    if (ObjectTable::remapping()) ObjectTable::Remap(h_);
    return *this;
  }

  // The pointer is only ever handed out while the handle still names a live object.
  T* get() const { return ObjectTable::Resolve(h_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectHandle handle() const { return h_; }

  // The same life of the same object (or both empty), whether it is still there or not.
  friend bool operator==(const Ref& a, const Ref& b) { return a.h_ == b.h_; }
  friend bool operator==(const Ref& a, const T* b) {
    return a.h_ == (b ? static_cast<const Object*>(b)->handle() : ObjectHandle{});
  }

 private:
  T* ptr_ = nullptr;
  ObjectHandle h_;
};

}  // namespace engine
