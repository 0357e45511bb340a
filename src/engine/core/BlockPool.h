// Where scene objects and components live in memory. Every frame walks long lists of them (the
// per-frame calls, the contact search, the layout pass); taken one by one from the general
// heap, each sits among strings, vectors and objects of other kinds, and a big scene walks
// memory at random. Here objects of one size are carved one after the other out of large
// blocks, so a list of components of one kind, made in order, lies in memory in order, and
// what is freed is handed out again to the next object of that size.
//
// Blocks are never given back: a scene that made a crowd once will make it again. Everything
// runs on the main thread, so the pool takes no lock. Under AddressSanitizer every object comes
// from the general heap, so the sanitizer still sees each one's bounds and lifetime.
#pragma once

#include <cstddef>

namespace engine {

class BlockPool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace engine
