// The names of the save store's value types, as the developer overlay and the scenario runner
// print them next to a key.
#include "engine/core/SaveStore.h"

namespace engine {
namespace {
std::uint64_t g_textStamp = 0;
}  // namespace

std::uint64_t SaveStore::TextStamp() {
  return g_textStamp;
}

void SaveStore::TextMayHaveChanged() {
  ++g_textStamp;
}

const char* SaveTypeName(SaveType type) {
  switch (type) {
    case SaveType::Int:
      return "int";
    case SaveType::Float:
      return "float";
    case SaveType::Text:
      return "text";
  }
  return "int";
}

}  // namespace engine
