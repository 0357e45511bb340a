// World names.
#include "game/frame/SecenesType.h"

// Turns a world into the text it is saved under and back again; parsing compares against the names
// this function returns, so both directions share one spelling.
const char* SecenesTypeName(SecenesType type) {
  switch (type) {
    case SecenesType::None:
      return "None";
    case SecenesType::World_1:
      return "World_1";
    case SecenesType::World_2:
      return "World_2";
    case SecenesType::World_3:
      return "World_3";
    case SecenesType::World_4:
      return "World_4";
  }
  return "None";
}

std::optional<SecenesType> ParseSecenesType(std::string_view name) {
  // A world missing from this list has a name but cannot be parsed back. "None" parses to a value,
  // so callers test for it separately.
  for (auto t : {SecenesType::None, SecenesType::World_1, SecenesType::World_2,
                 SecenesType::World_3, SecenesType::World_4}) {
    if (name == SecenesTypeName(t)) return t;
  }
  return std::nullopt;
}
