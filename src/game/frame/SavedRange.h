// Saved numbers read back inside the range the game can use. A save may hold anything: a value
// from another version of the game, a hand edit, a damaged disk. A level outside the levels the
// tables have would stop the game at every start ("no QueueData record for 1000000000"), and a
// balance that is not a number would stay one for good; so the readers take the nearest value
// they can use and say so in the log, once per key and value until the next scene load. The
// saved value itself is left alone: the next write of the key replaces it.
//
// The range and default of a key are those of SaveKeyRanges, the one list of what each saved
// key may hold, which a save import checks against too.
#pragma once

#include <string_view>

#include "game/frame/SaveKeyRanges.h"

class SavedRange {
 public:
  // The integer or float under `key`, read within the key's range and default (SaveKeyRanges;
  // `limits` gives the levels the tables have). A key the key ranges do not list as one of that
  // type is a mistake in the game and throws std::logic_error naming it.
  static int ReadInt(std::string_view key, const SavedLevelLimits& limits);
  static float ReadFloat(std::string_view key, const SavedLevelLimits& limits);

  // The integer under `key` (`def` when absent), clamped to lo..hi.
  static int ReadInt(std::string_view key, int def, int lo, int hi);
  // The float under `key` (`def` when absent): not a finite number reads as `def`, and a value
  // outside lo..hi as the nearer end.
  static float ReadFloat(std::string_view key, float def, float lo, float hi);
};
