// The scenario runner: its commands drive the real game and bad lines stop the run clearly.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/ScenarioRunner.h"
#include "support/Scenario.h"

namespace {

// Runs short scripts through the scenario runner and checks the exit code, the printed output and
// the error text. Most tests hand a script to a support helper and look only at the result it
// returns. The later ones set a start of the game at once against a start put off until a line
// needs the game, and the two must look the same from outside. Where a test has to ask whether the
// game has started, or catch what a failed start throws, it builds the runner itself with its own
// streams.
testsupport::ScenarioOutput RunScript(const std::string& script) {
  return testsupport::RunScenarioText(script);
}

TEST(ScenarioRunner, StoreClockAppAndLog) {
  // The first get prints the stored World_2, not its fallback World_1, while the key that was
  // never set prints its fallback 2.5. The same time key is read twice: after the pause it holds
  // 08:00:00, and after the clock has moved 3600 seconds and the game has restarted it holds
  // 09:00:00.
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

TEST(ScenarioRunner, AtNameFindsTheOneObjectOfThatName) {
  // The game starts with the speed level at 1 and 100 coins pay for one upgrade, so level 2 shows
  // that the tap reached the button found by its name alone.
  auto r = RunScript("frames 1\ncoins set 100\ntap @SpeedButton\nlevels\ntree @Game\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("m_iSpeedLv=2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Game [Logger, Controller]"), std::string::npos) << r.out;
}

TEST(ScenarioRunner, BadLinesStopWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Several numbers are picked to look harmless once cut to 32 bits: 4294967301 would become 5,
  // 4294967297 would become 1 and 4294967296 would become 0. 1e39 is above the largest float,
  // about 3.4e38. The frame limit follows dt: 31536000 seconds at 0.016666668 give 1892159901
  // frames, and at dt 1 they give 31536000.
  for (const Case& c : {
           Case{"advance 1\nfly away\n", "test.scn:2: unknown command \"fly\""},
           Case{"advance soon\n", "test.scn:1: the time must be a number, not \"soon\""},
           Case{"store get k int\n", "test.scn:1: usage: store set|get KEY int|float|text VALUE"},
           Case{"store set k bool 1\n", "test.scn:1: the type must be int, float or text"},
           Case{"clock set \"2026-13-01 00:00:00\"\n",
                "test.scn:1: \"2026-13-01 00:00:00\" is not"},
           Case{"tree Nowhere\n", "test.scn:1: no object at \"Nowhere\""},
           Case{"echo \"open\n", "test.scn:1: a quoted word has no closing quote"},
           // Numbers out of range are refused, never cut down to fit or run for hours.
           Case{"dt 1e-50\n", "test.scn:1: dt must be from 0.0001 to 1 second, not 1e-50"},
           Case{"advance 1e9\n", "test.scn:1: advance runs at most a game year (31536000"},
           Case{"store set k int 4294967301\n",
                "test.scn:1: an int value must be a whole number from -2147483648 to "
                "2147483647, not \"4294967301\""},
           Case{"store set k float 1e39\n", "test.scn:1: a float value must be a number a float"},
           Case{"frames 4294967297\n",
                "test.scn:1: the frame count must be at most 1892159901 (a game year of frames "
                "at dt 0.016666668), not \"4294967297\""},
           Case{"dt 1\nframes 31536001\n", "test.scn:2: the frame count must be at most 31536000"},
           Case{"touch 1 1 4294967296\n", "test.scn:1: FRAMES must be at most 1892159901"},
           Case{"coins set 1e39\n", "test.scn:1: the balance must be a number a float holds"},
           Case{"seed -1\n", "test.scn:1: the seed must be a whole number from 0 to"},
           // repeat blocks
           Case{"echo a\nrepeat 2\necho b\n", "test.scn:2: this repeat has no end"},
           Case{"end\n", "test.scn:1: end without a repeat N before it"},
           Case{"repeat 2\nadvance 0.1\nfly\nend\n", "test.scn:3: unknown command \"fly\""},
           Case{"repeat -1\nend\n", "test.scn:1: the repeat count must be a whole number from 0"},
           Case{"repeat\nend\n", "test.scn:1: usage: repeat N ... end"},
           Case{"repeat 1\nend now\n", "test.scn:2: usage: end"},
           Case{"text @Nowhere\n", "test.scn:1: no object named \"Nowhere\""},
           Case{"text @LvText\n", "test.scn:1: 3 objects are named \"LvText\": give a path"},
       }) {
    auto r = RunScript(c.script);
    EXPECT_EQ(r.code, 1) << c.script;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // the error must begin with the file name and line number, and a case may leave out the end of
    // a long message.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

TEST(ScenarioRunner, ScriptsThatUsedToStopTheGameRun) {
  struct Case {
    const char* script;
    const char* out;
  };
  // The output is compared whole, so a stray line fails too. In the last case the outer block runs
  // twice and prints a, b, b each time, while the block repeated 0 times prints nothing. The case
  // before it keeps a # inside quotes, drops the one after them and ignores the carriage return at
  // the line end.
  for (const Case& c : {
           // The start-up frame has loaded the tables before the first line.
           Case{"coins set 100\ntap UIRoot/MainPanel/UpgradePanel/SpeedButton\nlevels\n",
                "m_iToolsLv=1 m_iSpeedLv=2 m_iGarbagelv=1 m_iCurrentLevelUp=1\n"},
           // Off the screen a touch hits nothing.
           Case{"touch 1e39 5\ntouch -3 5 2\necho ok\n", "ok\n"},
           Case{"echo \"a # b\" # a note\r\necho c\r\n", "a # b\nc\n"},
           Case{
               "repeat 2\necho a\nrepeat 2 # nested\necho b\nend\nend\nrepeat 0\necho never\nend\n",
               "a\nb\nb\na\nb\nb\n"},
       }) {
    auto r = RunScript(c.script);
    EXPECT_EQ(r.code, 0) << c.script << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.script;
  }
}

TEST(ScenarioRunner, ADeferredStartMeetsTheGameAsAnEagerOneDoes) {
  using Start = cli::ScenarioRunner::GameStart;
  // Lines that only print come first; what follows must see the game exactly as it is right
  // after an eager start: its seed, its frame length, its start-up log, its commands.
  for (const char* script : {
           "echo one\n\n# a comment\necho \"two # three\"\nseed 7\nadvance 2\nstore dump\n",
           "echo a\ndt 0.5\nadvance 1\nobjects\n",
           "echo a\nlog\n",
           "echo a\nrepeat 2\necho b\nend\ncoins\n",
           "echo a\nfly away\n",
           "echo a\necho \"unclosed\n",
       }) {
    // Without a start argument the game starts at once, and the script is called test.scn. The
    // deferred run passes that same name, because it appears in the error texts compared below.
    const auto eager = testsupport::RunScenarioText(script);
    const auto deferred = testsupport::RunScenarioText(script, "test.scn", Start::AtFirstGameLine);
    EXPECT_EQ(deferred.code, eager.code) << script;
    EXPECT_EQ(deferred.out, eager.out) << script;
    EXPECT_EQ(deferred.err, eager.err) << script;
  }
}

TEST(ScenarioRunner, AScriptThatOnlyPrintsNeverStartsTheGame) {
  std::ostringstream out, err;
  scene::SessionOptions o;
  o.dataDir = testsupport::ShippedDataDir();
  // The runner is built by hand because gameStarted() has to be asked after a run, which the
  // helper's result does not offer here.
  cli::ScenarioRunner runner(o, out, cli::ScenarioRunner::GameStart::AtFirstGameLine);
  std::istringstream script("echo hi\n# nothing else\n\nrepeat 2\necho again\nend\n");
  EXPECT_EQ(runner.Run(script, "echo.scn", err), 0) << err.str();
  EXPECT_EQ(out.str(), "hi\nagain\nagain\n");
  EXPECT_FALSE(runner.gameStarted());
  // A second script on the same runner may still start the game. Both runs write to the same
  // stream, so the text expected at the end holds the lines of the first run as well.
  std::istringstream more("coins\n");
  EXPECT_EQ(runner.Run(more, "more.scn", err), 0) << err.str();
  EXPECT_TRUE(runner.gameStarted());
  EXPECT_EQ(out.str(), "hi\nagain\nagain\nCoins=0 TempCoins=0\n");
}

TEST(ScenarioRunner, ADeferredStartThatFailsEndsTheRunAsAnEagerStartFails) {
  // A data folder whose level-up table is whole but holds its first row only: it passes the
  // folder check, and the game fails as it starts.
  namespace fs = std::filesystem;
  const fs::path data = fs::path(::testing::TempDir()) / ("one-level-" + std::to_string(getpid()));
  // The process id keeps runs side by side apart. A folder left under the same id by a run that
  // stopped early has to go first, or the copy would meet files that already exist.
  fs::remove_all(data);
  fs::create_directories(data);
  fs::copy(testsupport::ShippedDataDir() / "ExcelData", data / "ExcelData");
  const fs::path table = data / "ExcelData" / "LevelUpModel_LevelUp";
  // The table is rewritten below, which would fail if its copy were read-only.
  fs::permissions(table, fs::perms::owner_write, fs::perm_options::add);
  std::ifstream in(table, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  ASSERT_GT(bytes.size(), 4u);
  // The first four bytes hold the row count, highest byte first. Each goes through uint8_t because
  // a plain char may be signed, and a byte of 0x80 or more would then spread its sign over the
  // higher bits.
  const std::uint32_t rows = (std::uint32_t(std::uint8_t(bytes[0])) << 24) |
                             (std::uint32_t(std::uint8_t(bytes[1])) << 16) |
                             (std::uint32_t(std::uint8_t(bytes[2])) << 8) | std::uint8_t(bytes[3]);
  // With a single row the cut would change nothing, and with a count of zero the division below
  // would be undefined.
  ASSERT_GT(rows, 1u);
  // Keeps the count and an equal share of the rest, which is one row when all rows have the same
  // size. For example, 20 rows of 12 bytes shrink from 244 bytes to 16.
  bytes.resize(4 + (bytes.size() - 4) / rows);
  // The count has to say 1 to agree with the bytes that are left, so that the table still passes
  // as whole.
  bytes[0] = bytes[1] = bytes[2] = 0;
  bytes[3] = 1;
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before a runner reads it.
  std::ofstream(table, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

  scene::SessionOptions o;
  o.dataDir = data;
  std::ostringstream out, err;
  std::string eagerFailure;
  try {
    // With no start argument the constructor itself starts the game, so the failure is thrown
    // here.
    cli::ScenarioRunner eager(o, out);
  } catch (const std::exception& e) {
    eagerFailure = e.what();
  }
  ASSERT_NE(eagerFailure, "") << "the cut table should stop the game as it starts";

  cli::ScenarioRunner deferred(o, out, cli::ScenarioRunner::GameStart::AtFirstGameLine);
  // The first line only prints, the second needs the game and fails to get it, and the third must
  // not be reached.
  std::istringstream script("echo hi\ncoins\necho never\n");
  std::string deferredFailure;
  try {
    deferred.Run(script, "test.scn", err);
  } catch (const std::exception& e) {
    deferredFailure = e.what();
  }
  // The failure leaves Run as an exception with the same text, not as exit code 1 with a message
  // that blames a line of the script.
  EXPECT_EQ(deferredFailure, eagerFailure);
  EXPECT_EQ(out.str(), "hi\n");
  EXPECT_EQ(err.str(), "") << "not a line's failure";
  EXPECT_FALSE(deferred.gameStarted());
  fs::remove_all(data);
}

}  // namespace
