// The scenario runner: its commands drive the real game and bad lines stop the run clearly.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/ScenarioRunner.h"
#include "support/Scenario.h"

namespace {

testsupport::ScenarioOutput RunScript(const std::string& script) {
  return testsupport::RunScenarioText(script);
}

TEST(ScenarioRunner, StoreClockAppAndLog) {
  auto r = RunScript(
      "# a comment line\n"
      "store set SecenesType text World_2   # trailing comment\n"
      "store get SecenesType text World_1\n"
      "store get missing float 2.5\n"
      "clock set \"2026-04-01 08:00:00\"\n"
      "advance 0.1\n"
      "app pause\n"
      "store get OfflineRewardDataTime text none\n"
      "clock advance 3600\n"
      "restart\n"
      "store get OfflineRewardDataTime text none\n"
      "log\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("SecenesType=World_2\n"), std::string::npos);
  EXPECT_NE(r.out.find("missing=2.5\n"), std::string::npos);
  EXPECT_NE(r.out.find("OfflineRewardDataTime=2026-04-01 08:00:00\n"), std::string::npos);
  EXPECT_NE(r.out.find("OfflineRewardDataTime=2026-04-01 09:00:00\n"), std::string::npos)
      << "quitting for the restart saved the leaving time again";
  EXPECT_NE(r.out.find("[log] <color=#FFFF00>[TARWIN][LevelAchievementController][Log line:999] "
                       "Loading data completed....</color>"),
            std::string::npos);
}

TEST(ScenarioRunner, TreeShowsObjectsAndComponents) {
  auto r = RunScript("tree Game\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Game [Logger, Controller]"), std::string::npos) << r.out;
}

TEST(ScenarioRunner, BadLinesStopWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& c : {
           Case{"advance 1\nfly away\n", "test.scn:2: unknown command \"fly\""},
           Case{"advance soon\n", "test.scn:1: the time must be a number, not \"soon\""},
           Case{"store get k int\n", "test.scn:1: usage: store set|get KEY int|float|text VALUE"},
           Case{"store set k bool 1\n", "test.scn:1: the type must be int, float or text"},
           Case{"clock set \"2026-13-01 00:00:00\"\n",
                "test.scn:1: \"2026-13-01 00:00:00\" is not"},
           Case{"tree Nowhere\n", "test.scn:1: no object at \"Nowhere\""},
           Case{"echo \"open\n", "test.scn:1: a quoted word has no closing quote"},
       }) {
    auto r = RunScript(c.script);
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

}  // namespace
