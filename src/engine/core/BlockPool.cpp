// Size classes of 16 bytes up to kLargest; bigger objects go to the general heap.
#include "engine/core/BlockPool.h"

#include <array>
#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
// Each block holds this many objects of its class.
constexpr std::size_t kPerBlock = 128;

struct FreeCell {
  FreeCell* next;
};

struct SizeClass {
  FreeCell* free = nullptr;
  char* next = nullptr;  // the unused rest of the newest block
  char* end = nullptr;
};

std::array<SizeClass, kClasses>& Classes() {
  // Never destroyed: objects may be freed by other statics' destructors at exit.
  static auto* classes = new std::array<SizeClass, kClasses>();
  return *classes;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
  const std::size_t k = ClassOf(size);
  SizeClass& c = Classes()[k];
  if (FreeCell* cell = c.free) {
    c.free = cell->next;
    return cell;
  }
  const std::size_t cellSize = (k + 1) * kGrain;
  if (c.next == c.end) {
    c.next = static_cast<char*>(::operator new(cellSize* kPerBlock));
    c.end = c.next + cellSize * kPerBlock;
  }
  void* p = c.next;
  c.next += cellSize;
  return p;
}

void BlockPool::Free(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size == 0 || size > kLargest) {
    ::operator delete(p);
    return;
  }
  SizeClass& c = Classes()[ClassOf(size)];
  auto* cell = static_cast<FreeCell*>(p);
  cell->next = c.free;
  c.free = cell;
}

}  // namespace engine
