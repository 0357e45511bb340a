// Every scenario of tests/scenarios against its golden output, NAME.out beside NAME.scn: the
// whole output, so any change of what the game does or prints shows up as a diff to look at.
// TYCOON_UPDATE_GOLDENS=1 writes the goldens afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/Golden.h"
#include "support/Scenario.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(TYCOON_TESTS_DIR) / "scenarios";

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kScenarios)) {
    if (e.path().extension() == ".scn") names.push_back(e.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ScenarioGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioGolden, OutputIsTheGolden) {
  // As `tycoon run` runs it: the game starts at the script's first line that uses it (the
  // runner's other tests start it at once, and compare the two starts).
  auto r = testsupport::RunScenarioFile(GetParam() + ".scn",
                                        cli::ScenarioRunner::GameStart::AtFirstGameLine);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(testsupport::MatchesGolden(r.out, kScenarios / (GetParam() + ".out")));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioGolden, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) { return info.param; });

TEST(ScenarioGoldenRun, ARunTwiceGivesTheSameOutput) {
  // In one process, so state left behind by the first run (statics, the log, the random
  // numbers) would show in the second.
  auto first = testsupport::RunScenarioFile("park.scn");
  auto second = testsupport::RunScenarioFile("park.scn");
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
}

TEST(ScenarioGoldenRun, AMismatchNamesItsFirstLine) {
  if (testsupport::UpdatingGoldens()) GTEST_SKIP() << "writes goldens instead of comparing";
  const fs::path golden =
      fs::path(::testing::TempDir()) / ("mismatch-" + std::to_string(getpid()) + ".out");
  std::ofstream(golden) << "a\nb\nc\n";
  EXPECT_TRUE(testsupport::MatchesGolden("a\nb\nc\n", golden));
  struct Case {
    const char* actual;
    const char* message;
  };
  for (const Case& c :
       {Case{"a\nB\nc\n", "line 2 differs\n  expected: \"b\"\n  actual:   \"B\""},
        Case{"a\nb\n", "line 3 differs\n  expected: \"c\"\n  actual:   (the end"},
        Case{"a\r\nb\r\nc\r\n", "line 1 differs"}, Case{"a\nb\nc", "the line ends differ"}}) {
    const auto result = testsupport::MatchesGolden(c.actual, golden);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find(c.message), std::string::npos) << result.message();
  }
  fs::remove(golden);
}

}  // namespace
