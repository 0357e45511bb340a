// Golden files: a test's whole output kept beside its input and compared line by line. A
// difference is reported at its first line, with its number, the expected and the actual text.
// With TYCOON_UPDATE_GOLDENS=1 in the environment the golden is written afresh instead (then
// read the diff before committing it).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline bool UpdatingGoldens() {
  const char* v = std::getenv("TYCOON_UPDATE_GOLDENS");
  return v && std::string(v) == "1";
}

inline std::vector<std::string> GoldenLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Success when `actual` is the golden's text; else the first line that differs.
inline ::testing::AssertionResult MatchesGolden(const std::string& actual,
                                                const std::filesystem::path& golden) {
  if (UpdatingGoldens()) {
    std::ofstream(golden, std::ios::binary) << actual;
    return ::testing::AssertionSuccess() << "rewrote " << golden.string();
  }
  std::ifstream in(golden, std::ios::binary);
  if (!in) {
    return ::testing::AssertionFailure() << "no golden file " << golden.string()
                                         << " (TYCOON_UPDATE_GOLDENS=1 writes it from this run)";
  }
  const std::string expected((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (expected == actual) return ::testing::AssertionSuccess();
  const auto want = GoldenLines(expected), got = GoldenLines(actual);
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  auto line = [](const std::vector<std::string>& lines, std::size_t at) {
    return at < lines.size() ? "\"" + lines[at] + "\"" : std::string("(the end of the output)");
  };
  // Same lines, other line ends: say so rather than point at a line that looks equal.
  const std::string where = i == want.size() && i == got.size() ? "the line ends differ"
                                                                : "line " + std::to_string(i + 1);
  return ::testing::AssertionFailure()
         << golden.string() << ": " << where << " differs\n  expected: " << line(want, i)
         << "\n  actual:   " << line(got, i)
         << "\n(TYCOON_UPDATE_GOLDENS=1 rewrites the goldens from this run)";
}

}  // namespace testsupport
