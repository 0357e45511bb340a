// What each saved key may hold, in one place: its type, its default and the values the game can
// use. A save may hold anything (another version's values, a hand edit, a damaged disk, a text
// imported from elsewhere); the game reads a saved number within these ranges, an import
// refuses a value outside them, and `tycoon save info` points such a value out.
//
// Levels are held to the levels their tables have, so their upper ends come from the loaded
// tables (SavedLevelLimits, filled by the data controller); everything else is fixed by the
// rules: money and seconds are finite numbers of at least 0, counts at least 0, ornament levels
// 0 to 5, texts one of the names the game writes, the leaving time a date.
#pragma once

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/SaveStore.h"

// The highest level each kind of saved level may hold: the last level its table has. INT_MAX
// where the tables are not loaded: nothing looks a record up then, so only the lower end holds.
struct SavedLevelLimits {
  int levelUp = INT_MAX;  // "CurrentLv": the level-up records
  int tools = INT_MAX;    // "m_iToolsLv_" + world: the capacity records
  int speed = INT_MAX;    // "m_iSpeedLv_" + world: the queue records
  int garbage = INT_MAX;  // "m_iGarbagelv_" + world: the ticket records
  int venue = INT_MAX;    // venue name + "_" + world: the stands' upgrade objects
};

class SaveKeyRanges {
 public:
  // The four worlds whose names scope keys, and the park's stages ("lv1" .. "lv6").
  static constexpr int kWorldCount = 4;
  static constexpr int kParkStageCount = 6;
  // Ornament levels run from 0 (none bought) to 5: the buy button stops there.
  static constexpr int kOrnamentTopLevel = 5;
  // The ornament kinds and venue types, as they stand in their keys ("Tree_World_2").
  static constexpr std::string_view kOrnamentNames[] = {"Ballon", "SnackCar", "Security", "Tree"};
  static constexpr std::string_view kVenueNames[] = {"character"};

  struct Range {
    engine::SaveType type = engine::SaveType::Int;
    // Int: intLo to intHi, reading as intDefault when absent.
    int intLo = 0, intHi = INT_MAX, intDefault = 0;
    // Float: a finite number from floatLo to floatHi; absent, floatDefault.
    float floatLo = 0, floatHi = 0, floatDefault = 0;
    // Text: one of `choices`, absent textDefault; or, with `date`, any text that reads as a date
    // (absent, the current time).
    std::span<const std::string_view> choices;
    std::string_view textDefault;
    bool date = false;

    // Whether a value of this type is one the game can use.
    bool Holds(int v) const { return type == engine::SaveType::Int && v >= intLo && v <= intHi; }
    bool Holds(float v) const;
    bool Holds(std::string_view v) const;
    // The values it holds, for messages: "1 to 20", "a number of at least 0", "\"on\" or \"off\"".
    std::string Describe() const;
  };

  // The range of `key`, or nothing for a key the game never reads or writes.
  static std::optional<Range> Of(std::string_view key, const SavedLevelLimits& limits);

  // What is wrong with `key` holding this value (the one of `type`), in words for the player,
  // or empty when the game can use it:
  //   unknown key "Foo": the game has no such key
  //   wrong type: "CurrentLv" holds text, but the game keeps an integer there
  //   value out of range: "m_iSpeedLv_World_1" is 25, but the game reads 1 to 20
  static std::string Problem(std::string_view key, engine::SaveType type, int i, float f,
                             std::string_view text, const SavedLevelLimits& limits);
};
