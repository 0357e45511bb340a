// The saved keys and their ranges, after the key table of the saved state.
#include "game/frame/SaveKeyRanges.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/DateTime.h"
#include "engine/core/QuotedText.h"
#include "game/frame/SaveKeys.h"

namespace {

using engine::SaveType;
using Range = SaveKeyRanges::Range;

// Maps a key's text to the type, default and bounds of its value, and words a mismatch as a
// message. Of tries the fixed keys first, then the park stages, then splits off a world name and
// matches the prefix that remains; the small builders each fill one Range for it. Problem asks Of
// for the range, compares the type and then the value, and reports the first mismatch. Nothing
// here reads the store or corrects a value, and the level caps arrive with each call.
constexpr std::string_view kWorldNames[] = {"World_1", "World_2", "World_3", "World_4"};
constexpr std::string_view kOnOff[] = {"on", "off"};
constexpr std::string_view kZeroOne[] = {"0", "1"};
constexpr std::string_view kStageStates[] = {"Build", "UnBuild", "Default"};
static_assert(std::size(kWorldNames) == SaveKeyRanges::kWorldCount);

// The default comes first: Level(1, 1, 20) reads as 1 when absent and holds 1 to 20.
Range Level(int def, int lo, int hi) {
  Range r;
  r.type = SaveType::Int;
  r.intLo = lo;
  r.intHi = hi;
  r.intDefault = def;
  return r;
}

// INT_MAX stands for no upper end, and Describe words it that way.
Range Count() {
  return Level(0, 0, INT_MAX);
}

// Money and seconds.
Range NonNegative() {
  Range r;
  r.type = SaveType::Float;
  r.floatLo = 0;
  r.floatHi = FLT_MAX;
  return r;
}

// The Range keeps a span and a view, not copies, so both arguments must outlive it; static arrays
// and literals do.
Range OneOf(std::span<const std::string_view> choices, std::string_view def) {
  Range r;
  r.type = SaveType::Text;
  r.choices = choices;
  r.textDefault = def;
  return r;
}

// Leaves `choices` empty, since Holds and Describe test the date flag before the list.
Range Date() {
  Range r;
  r.type = SaveType::Text;
  r.date = true;
  return r;
}

bool IsWorldName(std::string_view name) {
  for (std::string_view w : kWorldNames) {
    if (name == w) return true;
  }
  return false;
}

// Nine significant digits tell any two floats apart, so a value just past a bound is not printed
// as the bound.
std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

const char* TypeWords(SaveType type) {
  switch (type) {
    case SaveType::Int:
      return "an integer";
    case SaveType::Float:
      return "a number";
    case SaveType::Text:
      return "text";
  }
  return "an integer";
}

// The key without its world, when it ends in "_World_N" (the "_" stays with the prefix).
std::optional<std::string_view> WorldPrefix(std::string_view key) {
  // The world name must run to the end of the key and have something before it: "Tree_World_2"
  // gives "Tree_", while "Tree_World_5" and a bare "World_2" give nothing.
  const std::size_t at = key.rfind("World_");
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  if (!IsWorldName(key.substr(at))) return std::nullopt;
  return key.substr(0, at);
}

}  // namespace

// Both ends are included; NaN and infinity never pass.
bool SaveKeyRanges::Range::Holds(float v) const {
  return type == SaveType::Float && std::isfinite(v) && v >= floatLo && v <= floatHi;
}

bool SaveKeyRanges::Range::Holds(std::string_view v) const {
  if (type != SaveType::Text) return false;
  if (date) return engine::DateTime::Parse(v).has_value();
  for (std::string_view c : choices) {
    if (v == c) return true;
  }
  return false;
}

std::string SaveKeyRanges::Range::Describe() const {
  switch (type) {
    case SaveType::Int:
      if (intHi == INT_MAX) return "a whole number of at least " + std::to_string(intLo);
      return std::to_string(intLo) + " to " + std::to_string(intHi);
    case SaveType::Float:
      if (floatHi == FLT_MAX) return "a number of at least " + FloatText(floatLo);
      return "a number from " + FloatText(floatLo) + " to " + FloatText(floatHi);
    case SaveType::Text: {
      if (date) return "a date such as 2026-01-01 12:00:00";
      std::string out;
      for (std::size_t i = 0; i < choices.size(); ++i) {
        // Two choices are joined by " or " alone; four get commas, with " or " before the last.
        if (i > 0) out += i + 1 == choices.size() ? " or " : ", ";
        out += engine::QuotedText(choices[i]);
      }
      return out;
    }
  }
  return {};
}

std::optional<SaveKeyRanges::Range> SaveKeyRanges::Of(std::string_view key,
                                                      const SavedLevelLimits& limits) {
  if (key == SaveKeys::SecenesTypeKey) return OneOf(kWorldNames, SaveKeys::DefaultWorld);
  if (key == SaveKeys::CurrentLv) return Level(1, 1, limits.levelUp);
  if (key == SaveKeys::OfflineRewardDataTime) return Date();
  if (key == SaveKeys::IsAudioOnOff || key == SaveKeys::IsVibrationOnOff) {
    return OneOf(kOnOff, "on");
  }
  if (key == SaveKeys::Event_PopAdCount || key == SaveKeys::Event_VedioPopAdCount) return Count();
  if (key == SaveKeys::EventStatistics_Timer) return NonNegative();
  if (key == SaveKeys::IsHandHintDone) return OneOf(kZeroOne, "0");
  if (key.starts_with(SaveKeys::LVStatePrefix)) {
    const std::string_view stage = key.substr(std::string_view(SaveKeys::LVStatePrefix).size());
    // The whole remainder has to match, so "LVState_lv6" is known but "LVState_lv7" and
    // "LVState_lv06" are not.
    for (int n = 1; n <= kParkStageCount; ++n) {
      if (stage == "lv" + std::to_string(n)) return OneOf(kStageStates, "UnBuild");
    }
    return std::nullopt;
  }

  const auto prefix = WorldPrefix(key);
  if (!prefix) return std::nullopt;
  if (*prefix == SaveKeys::CurrentCoinsPrefix || *prefix == SaveKeys::PercentPrefix ||
      *prefix == SaveKeys::MinuteRewardPrefix) {
    return NonNegative();
  }
  // While a limit is still INT_MAX, only the lower end of 1 restricts the level.
  if (*prefix == SaveKeys::ToolsLvPrefix) return Level(1, 1, limits.tools);
  if (*prefix == SaveKeys::SpeedLvPrefix) return Level(1, 1, limits.speed);
  if (*prefix == SaveKeys::GarbageLvPrefix) return Level(1, 1, limits.garbage);
  if (*prefix == SaveKeys::IsPlayAdFivePrefix || *prefix == SaveKeys::IsPlayAdFifftePrefix) {
    return OneOf(kZeroOne, "0");
  }
  for (std::string_view name : kOrnamentNames) {
    // The prefix still carries its underscore, hence the plus one: "Tree_" has 5 characters
    // against 4 in "Tree". Without the length test "TreeX_" would match too.
    if (prefix->size() == name.size() + 1 && prefix->starts_with(name) && prefix->ends_with('_')) {
      return Level(0, 0, kOrnamentTopLevel);
    }
  }
  for (std::string_view name : kVenueNames) {
    if (prefix->size() == name.size() + 1 && prefix->starts_with(name) && prefix->ends_with('_')) {
      // A venue starts at level 1, unlike an ornament, where 0 means not bought.
      return Level(1, 1, limits.venue);
    }
  }
  return std::nullopt;
}

// Only the one of `i`, `f` and `text` that `type` selects is looked at; the other two are ignored.
std::string SaveKeyRanges::Problem(std::string_view key, SaveType type, int i, float f,
                                   std::string_view text, const SavedLevelLimits& limits) {
  const std::string shown = engine::QuotedText(key);
  const auto range = Of(key, limits);
  if (!range) return "unknown key " + shown + ": the game has no such key";
  // No conversion is tried: an integer under a money key is refused even if its amount would fit.
  if (type != range->type) {
    return "wrong type: " + shown + " holds " + TypeWords(type) + ", but the game keeps " +
           TypeWords(range->type) + " there";
  }
  std::string value;
  switch (type) {
    case SaveType::Int:
      if (range->Holds(i)) return {};
      value = std::to_string(i);
      break;
    case SaveType::Float:
      if (range->Holds(f)) return {};
      value = FloatText(f);
      break;
    case SaveType::Text:
      if (range->Holds(text)) return {};
      value = engine::QuotedText(text);
      break;
  }
  return "value out of range: " + shown + " is " + value + ", but the game reads " +
         range->Describe();
}
