// Range checks of saved numbers, with one log line per bad key and value.
#include "game/frame/SavedRange.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"

namespace {

// The value last reported for each key: a reader runs every frame, the log line comes once.
std::map<std::string, std::string, std::less<>> g_reported;
ENGINE_STATIC_RESET(SavedRange_reported, [] { g_reported.clear(); });

std::string FloatText(float v) {
  char buf[32];
  // Nine significant digits are enough to tell two different floats apart, so the text can stand
  // in for the value in the repeat check: 0.1f prints as 0.100000001. A value that is not a number
  // also compares equal to itself as text, which it would not do as a float.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

void Report(std::string_view key, const std::string& value, const std::string& problem,
            const std::string& used) {
  auto it = g_reported.find(key);
  // Only the last value per key is kept, so a key that goes from one bad value to another and back
  // is logged three times.
  if (it != g_reported.end() && it->second == value) return;
  g_reported.insert_or_assign(std::string(key), value);
  engine::Debug::LogWarning("SaveStore: the saved \"" + std::string(key) + "\" = " + value + " " +
                            problem + "; the game uses " + used + ".");
}

}  // namespace

int SavedRange::ReadInt(std::string_view key, int def, int lo, int hi) {
  const int v = engine::Services::Save().GetInt(key, def);
  if (v >= lo && v <= hi) return v;
  // One of the two ends was passed, so a value not below lo must be above hi: with 1 to 30, 0
  // gives 1 and 45 gives 30. This needs lo <= hi.
  const int used = v < lo ? lo : hi;
  Report(key, std::to_string(v), "is outside " + std::to_string(lo) + " to " + std::to_string(hi),
         std::to_string(used));
  return used;
}

float SavedRange::ReadFloat(std::string_view key, float def, float lo, float hi) {
  const float v = engine::Services::Save().GetFloat(key, def);
  // This test has to come before the range check. Not-a-number fails every comparison, so it would
  // fall through to the clamp below and come out as hi.
  if (!std::isfinite(v)) {
    Report(key, FloatText(v), "is not a finite number", FloatText(def));
    return def;
  }
  if (v >= lo && v <= hi) return v;
  const float used = v < lo ? lo : hi;
  Report(key, FloatText(v), v < lo ? "is below " + FloatText(lo) : "is above " + FloatText(hi),
         FloatText(used));
  return used;
}

namespace {

SaveKeyRanges::Range RangeOf(std::string_view key, engine::SaveType type,
                             const SavedLevelLimits& limits) {
  const auto range = SaveKeyRanges::Of(key, limits);
  // The type is compared as well as the key, because the callers go on to read either the int
  // fields or the float fields of the range.
  if (!range || range->type != type) {
    throw std::logic_error("SavedRange: \"" + std::string(key) + "\" is not " +
                           (type == engine::SaveType::Int ? "an integer" : "a float") +
                           " key of the game; give it its range in SaveKeyRanges");
  }
  return *range;
}

}  // namespace

int SavedRange::ReadInt(std::string_view key, const SavedLevelLimits& limits) {
  const auto r = RangeOf(key, engine::SaveType::Int, limits);
  return ReadInt(key, r.intDefault, r.intLo, r.intHi);
}

float SavedRange::ReadFloat(std::string_view key, const SavedLevelLimits& limits) {
  const auto r = RangeOf(key, engine::SaveType::Float, limits);
  return ReadFloat(key, r.floatDefault, r.floatLo, r.floatHi);
}
