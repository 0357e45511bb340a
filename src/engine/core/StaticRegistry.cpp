// Resets of every registered static, run in registration order.
#include "engine/core/StaticRegistry.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool StaticRegistry::Add(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void StaticRegistry::ResetAll() {
  for (auto& r : Resets()) r();
}

int StaticRegistry::Count() {
  return static_cast<int>(Resets().size());
}

}  // namespace engine
