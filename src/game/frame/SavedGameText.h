// The game's save as one line of text that a player can carry to another computer: the save
// text of the engine (a name, the format, every key with its type and value, a checksum) under
// the name "tycoon-save", and on reading, every key checked against the key ranges, so a text
// that reads is a save the game can play on.
#pragma once

#include <string>
#include <string_view>

#include "engine/save/SaveValueMap.h"
#include "game/frame/SaveKeyRanges.h"

class SavedGameText {
 public:
  static constexpr std::string_view kName = "tycoon-save";
  // Problems listed in full before the rest are only counted.
  static constexpr int kMaxProblemsListed = 10;

  // The text of every value of a save, without a line end.
  static std::string Write(const engine::SaveValueMap& values);

  // Reads a text made by Write into `values`: it must be whole and unchanged, of a format this
  // game reads, and every key one of the game's, of its type and within its range. On failure
  // `values` is empty and `problem` says what is wrong, one problem a line ("the text is cut
  // short: ...", "wrong checksum: ...", "unknown key ...", "value out of range: ...").
  static bool Read(std::string_view text, const SavedLevelLimits& limits,
                   engine::SaveValueMap& values, std::string& problem);

  // Every problem of `values` against the key ranges, one a line; empty when there is none.
  static std::string Problems(const engine::SaveValueMap& values, const SavedLevelLimits& limits);
};
