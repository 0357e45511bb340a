// The class of a component, asked "is this a U?" without a dynamic_cast per question. A
// component added with AddComponent<T> carries the record of its class T; the record learns
// once per class U asked about whether a T is a U (with one dynamic_cast) and answers every
// later question from a small table. The frame asks this of every component of every UI node
// and of every collider's parents, where a failing dynamic_cast costs a walk of the class tree
// and a comparison of type names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

class ComponentType {
 public:
  // The record of class T (one per class, built before any code runs).
  template <class T>
  static const ComponentType& Of() {
    return kRecord<T>;
  }

  // Whether `c`, whose class is this record's, is a U.
  template <class U>
  bool Is(const Component& c) const {
    if constexpr (std::is_base_of_v<U, Component>) return true;  // Component itself
    const std::size_t id = ClassId<U>();
    if (id < kRemembered) {
      if (answers_[id] != kUnknown) return answers_[id] == kYes;
      const bool yes = dynamic_cast<const U*>(&c) != nullptr;
      answers_[id] = yes ? kYes : kNo;
      return yes;
    }
    return dynamic_cast<const U*>(&c) != nullptr;
  }

 private:
  // Classes asked about beyond this many are answered by dynamic_cast every time; the game
  // asks about far fewer, and a fixed table never allocates in a frame.
  static constexpr std::size_t kRemembered = 192;
  enum Answer : std::uint8_t { kUnknown = 0, kNo = 1, kYes = 2 };

  template <class T>
  static ComponentType kRecord;
  static std::size_t NextClassId();
  // A number for each class asked about, in the order they are first asked about.
  template <class U>
  static std::size_t ClassId() {
    static const std::size_t id = NextClassId();
    return id;
  }

  mutable Answer answers_[kRemembered] = {};
};

template <class T>
constinit ComponentType ComponentType::kRecord{};

}  // namespace engine
