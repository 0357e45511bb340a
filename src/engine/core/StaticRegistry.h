// One place that knows every static of the game (shared `Instance` fields, static flags) and
// can put them all back to their start values. Loading a scene and every test fixture call
// ResetAll(), so nothing leaks from one game or test into the next.
#pragma once

#include <functional>

namespace engine {

class StaticRegistry {
 public:
  // Registers a reset; returns a token so it can be used to initialise a static:
  //   static const bool registered = StaticRegistry::Add([] { Foo::Instance = nullptr; });
  static bool Add(std::function<void()> reset);
  static void ResetAll();
  static int Count();
};

}  // namespace engine

// Registers a reset for a static from a .cpp file, at namespace scope:
//   ENGINE_STATIC_RESET(Foo_Instance, [] { Foo::Instance = nullptr; });
#define ENGINE_STATIC_RESET(id, fn) \
  [[maybe_unused]] static const bool engine_static_reset_##id = ::engine::StaticRegistry::Add(fn)
