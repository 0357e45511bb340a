// libFuzzer target for the import parser: any bytes, read as a save text the way
// `tycoon save import` reads one (the codec, then every key against the key ranges). The first
// byte picks how the rest is used: as the text itself, or as a payload sealed with a correct
// checksum, so the entries' reader behind the checksum is reached too. The parser must never
// crash, hang or read out of bounds, and a refusal must say why. Alongside:
//   - a text that reads is canonical: written again, it is the same text (less whitespace);
//   - what reads has no problem left with the ranges.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/save/SaveText.h"
#include "game/frame/SavedGameText.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

// The shipped tables' last levels; the ranges' other ends are fixed.
const SavedLevelLimits kLimits{30, 20, 20, 20, 10};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string text =
      (data[0] & 1) ? engine::SaveText::Seal(SavedGameText::kName, rest) : std::string(rest);

  std::string stripped;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') stripped += c;
  }

  // The codec alone, which does not hold the keys to the game's.
  engine::SaveValueMap raw;
  std::string problem;
  if (engine::SaveText::Decode(SavedGameText::kName, text, raw, problem)) {
    Check(engine::SaveText::Encode(SavedGameText::kName, raw) == stripped,
          "a text that reads is written back the same");
  } else {
    Check(!problem.empty(), "a refusal says what is wrong");
  }

  // The import's reading.
  engine::SaveValueMap values;
  problem.clear();
  if (!SavedGameText::Read(text, kLimits, values, problem)) {
    Check(!problem.empty(), "a refusal says what is wrong");
    Check(values.Size() == 0, "a refusal leaves no values");
    return 0;
  }
  Check(SavedGameText::Write(values) == stripped, "an imported text is written back the same");
  Check(SavedGameText::Problems(values, kLimits).empty(), "what reads is within the ranges");
  return 0;
}
