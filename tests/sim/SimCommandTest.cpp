// `tycoon sim` end to end on a few game minutes: the files it writes have their shape, a seed
// plays the same game every time (here in this process and in the worker processes of the
// real program), and a wrong call is refused; the income probe counts what the park and the
// city pay at fixed levels, each side apart, and can play one side alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "sim/SimRecords.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

struct SimRun {
  int rc = 0;
  std::string out, err;
};

SimRun RunHere(const std::vector<std::string>& args) {
  cli::CommandLine commandLine;
  cli::AddSimCommands(commandLine);
  std::vector<std::string> all = {"tycoon"};
  all.insert(all.end(), args.begin(), args.end());
  std::istringstream in;
  std::ostringstream out, err;
  SimRun r;
  r.rc = commandLine.Main(all, in, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

class SimCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tycoon-sim-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    const char* data = std::getenv("TYCOON_DATA_DIR");
    dataDir_ = data ? data : "";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::string dataDir_;
};

TEST_F(SimCommandTest, ShortRunWritesItsFilesAndRepeatsItsGames) {
  const fs::path here = dir_ / "here";
  SimRun r = RunHere({"sim", "--bot", "cheapest", "--hours", "0.05", "--seeds", "2", "--jobs", "1",
                      "--out", here.string(), "--data-dir", dataDir_});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The last line: the highest level-up both games reached.
  const auto outLines = Lines(r.out);
  ASSERT_FALSE(outLines.empty());
  EXPECT_EQ(outLines.back().rfind("level-up ", 0), 0u) << outLines.back();
  EXPECT_NE(outLines.back().find(" s (median of 2 seeds)"), std::string::npos);

  const auto milestones = Lines(Slurp(here / "milestones.csv"));
  ASSERT_GE(milestones.size(), 3u);
  EXPECT_EQ(milestones[0], sim::kMilestonesHeader);
  std::set<std::string> seeds, events;
  for (std::size_t i = 1; i < milestones.size(); ++i) {
    std::stringstream s(milestones[i]);
    std::string seed, bot, seconds, event;
    std::getline(s, seed, ',');
    std::getline(s, bot, ',');
    std::getline(s, seconds, ',');
    std::getline(s, event, ',');
    seeds.insert(seed);
    events.insert(event);
    EXPECT_EQ(bot, "cheapest");
    EXPECT_LE(std::stod(seconds), 180.0 + 1);
  }
  EXPECT_EQ(seeds, (std::set<std::string>{"1", "2"}));
  EXPECT_TRUE(events.count("upgrade")) << "three minutes buy something";

  // A row per game minute and seed: minutes 1 to 3.
  const auto timeline = Lines(Slurp(here / "timeline.csv"));
  ASSERT_EQ(timeline.size(), 1u + 2 * 3);
  EXPECT_EQ(timeline[0], sim::kTimelineHeader);
  EXPECT_EQ(timeline[1].rfind("1,cheapest,60,", 0), 0u) << timeline[1];
  EXPECT_EQ(timeline[6].rfind("2,cheapest,180,", 0), 0u) << timeline[6];

  const std::string report = Slurp(here / "report.md");
  EXPECT_NE(report.find("| first upgrade |"), std::string::npos);
  EXPECT_NE(report.find("## Longest wait between actions"), std::string::npos);
  EXPECT_NE(report.find("| 1 min |"), std::string::npos);
  EXPECT_FALSE(fs::exists(here / "parts"));

  // The same seeds in worker processes of the real program: the same games.
  const fs::path spread = dir_ / "spread";
  const std::string command = std::string(TYCOON_PROGRAM) +
                              " sim --bot cheapest --hours 0.05 --seeds 2 --jobs 2 --out '" +
                              spread.string() + "' --data-dir '" + dataDir_ + "' > '" +
                              (dir_ / "spread.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(dir_ / "spread.txt");
  EXPECT_EQ(Slurp(spread / "milestones.csv"), Slurp(here / "milestones.csv"));
  EXPECT_EQ(Slurp(spread / "timeline.csv"), Slurp(here / "timeline.csv"));
}

TEST_F(SimCommandTest, WrongCallsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"sim", "--bot", "lazy"}, "needs cheapest, roi or player"},
      {{"sim", "--hours", "0"}, "--hours: needs a number from"},
      {{"sim", "--seeds", "0"}, "--seeds: needs a whole number from 1"},
      {{"sim", "--jobs", "two"}, "--jobs: needs a whole number"},
  };
  for (const Case& c : cases) {
    SimRun r = RunHere(c.args);
    EXPECT_EQ(r.rc, 2) << c.args[1];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  SimRun r = RunHere({"sim", "--hours", "0.01", "--out", (dir_ / "x").string(), "--data-dir",
                      (dir_ / "nowhere").string()});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("tycoon sim: "), std::string::npos) << r.err;
}

TEST_F(SimCommandTest, IncomeProbeCountsWhatTheBuiltStagesPay) {
  auto income = [&](const std::string& stages) {
    SimRun r = RunHere({"sim-income", "--stages", stages, "--garbage", "3", "--minutes", "1",
                        "--warmup", "30", "--data-dir", dataDir_});
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out.rfind("income_per_minute ", 0), 0u) << r.out;
    return r.out.size() > 18 ? std::stod(r.out.substr(18)) : 0.0;
  };
  const double one = income("1");
  EXPECT_GT(one, 0);
  EXPECT_EQ(income("1"), one) << "a seed measures the same every time";
  EXPECT_GT(income("3"), 1.5 * one) << "the stages built beside the first pay too";

  SimRun r = RunHere({"sim-income", "--tools", "21"});
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("--tools: needs a whole number from 1 to 20"), std::string::npos) << r.err;
  r = RunHere({"sim-income", "--data-dir", (dir_ / "nowhere").string()});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("tycoon sim-income: "), std::string::npos) << r.err;
}

// What the probe printed on the line that starts with `name` and a space; NaN if none.
double ProbeLine(const std::string& out, const std::string& name) {
  for (const std::string& line : Lines(out)) {
    if (line.rfind(name + " ", 0) == 0) return std::stod(line.substr(name.size() + 1));
  }
  return std::nan("");
}

TEST_F(SimCommandTest, IncomeProbeSplitsThePayoutsBySideAndPlaysOneSideAlone) {
  struct Probe {
    double total, park, city, endPoint;
  };
  auto probe = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"sim-income", "--minutes", "2", "--warmup", "30", "--tools", "10",
                               "--garbage", "10", "--data-dir", dataDir_});
    SimRun r = RunHere(args);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out.rfind("income_per_minute ", 0), 0u) << "the tools read the first line";
    return Probe{ProbeLine(r.out, "income_per_minute"), ProbeLine(r.out, "park_per_minute"),
                 ProbeLine(r.out, "city_per_minute"), ProbeLine(r.out, "endpoint_per_minute")};
  };

  const Probe both = probe({"--speed", "4"});
  EXPECT_GT(both.city, 0);
  EXPECT_GT(both.endPoint, 0);
  EXPECT_GT(both.park, both.endPoint) << "the rides pay too";
  EXPECT_NEAR(both.park + both.city, both.total, 1e-9 * both.total);

  // Alone, the park plays the same rides at levels 4 and 6 (one rider a wave at both); only
  // the tram's stop pays a little less at 6. (The float balance rounds; one ride more or less
  // would be a ticket, over ten coins a minute here.)
  const Probe park4 = probe({"--speed", "4", "--only", "park"});
  const Probe park6 = probe({"--speed", "6", "--only", "park"});
  EXPECT_EQ(park4.city, 0);
  EXPECT_EQ(park4.total, park4.park);
  EXPECT_NEAR(park4.park - park4.endPoint, park6.park - park6.endPoint, 0.01);
  EXPECT_LT(park6.endPoint, park4.endPoint);

  const Probe city = probe({"--speed", "4", "--only", "city"});
  EXPECT_EQ(city.park, 0);
  EXPECT_EQ(city.endPoint, 0);
  EXPECT_GT(city.city, 0);
  EXPECT_EQ(city.total, city.city);

  SimRun r = RunHere({"sim-income", "--only", "town"});
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("--only: needs park or city, not \"town\""), std::string::npos) << r.err;
}

}  // namespace
