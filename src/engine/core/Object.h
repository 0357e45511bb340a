// The base of everything that lives in a scene (objects and their components), and Ref<T>, a
// reference that reads as empty once its target is destroyed. The game keeps lists of objects
// that may be destroyed under it; a Ref makes "is it still there?" a safe question.
#pragma once

#include <memory>

namespace engine {

class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False from the moment the object is gone (end of the frame of its destruction).
  bool alive() const { return life_ != nullptr; }
  const std::shared_ptr<char>& lifeToken() const { return life_; }

 protected:
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Object*>(p)->lifeToken();
  }
  Ref(T& p) : Ref(&p) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Compares the referenced object, alive or not.
  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const Ref& a, const T* b) { return a.ptr_ == b; }
  T* raw() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
