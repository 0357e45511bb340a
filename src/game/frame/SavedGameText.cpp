// The game's save text: the engine's codec under the game's name, plus the key ranges.
#include "game/frame/SavedGameText.h"

#include "engine/save/SaveText.h"

// Joins the engine's text codec to the key ranges: Write only encodes, while Read decodes, runs
// Problems over the result and empties the map if anything is reported.
std::string SavedGameText::Write(const engine::SaveValueMap& values) {
  return engine::SaveText::Encode(kName, values);
}

bool SavedGameText::Read(std::string_view text, const SavedLevelLimits& limits,
                         engine::SaveValueMap& values, std::string& problem) {
  if (!engine::SaveText::Decode(kName, text, values, problem)) return false;
  problem = Problems(values, limits);
  if (problem.empty()) return true;
  // One bad key refuses the whole save, so the caller never receives part of one.
  values.Clear();
  return false;
}

std::string SavedGameText::Problems(const engine::SaveValueMap& values,
                                    const SavedLevelLimits& limits) {
  std::string out;
  int count = 0;
  values.ForEach([&](const std::string& key, const engine::SaveValueMap::Value& value) {
    std::string problem =
        SaveKeyRanges::Problem(key, value.type, value.i, value.f, value.text, limits);
    if (problem.empty()) return;
    // Counting goes on past the limit, so 13 problems give ten lines and "... and 3 more".
    if (++count <= kMaxProblemsListed) out += (out.empty() ? "" : "\n") + problem;
  });
  if (count > kMaxProblemsListed) {
    out += "\n... and " + std::to_string(count - kMaxProblemsListed) + " more";
  }
  return out;
}
