// The coin counter, coin flights and screen fitting scenarios (tests/scenarios/coins.scn and
// safearea.scn): the counter stops on exactly the balance's text, a level-up's flight never holds
// more than the pool's 50 coins and all of them land, the tram's coin-up labels come and go; a
// notched phone's panel grows by 440 and sits in "SafeArea", a 16:9 desktop's does not; bad
// lines say what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/Scenario.h"

namespace {

TEST(PresentationScenario, TheCounterStopsOnTheBalanceAndEveryCoinLands) {
  auto r = testsupport::RunScenarioFile("coins.scn");
  ASSERT_EQ(r.code, 0) << r.err << "\n" << r.out;
  EXPECT_TRUE(r.Has("@CoinsText=0.00")) << r.out;
  EXPECT_TRUE(r.Has("@CoinsText=250.00K"));
  EXPECT_TRUE(r.Has("Coins=250 TempCoins=0"));
  // The level-up's reward, counted up to exactly the balance's text.
  EXPECT_TRUE(r.Has("@CoinsText=304.00K"));
  EXPECT_TRUE(r.Has("Coins=304 TempCoins=0"));
  std::vector<std::string> flights;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("coins ", 0) == 0) flights.push_back(line);
  }
  ASSERT_GE(flights.size(), 4u) << r.out;
  EXPECT_EQ(flights[0], "coins 25 labels 0") << "a level-up's flight";
  EXPECT_EQ(flights[1], "coins 50 labels 0") << "three at once hold the whole pool, no more";
  EXPECT_EQ(flights[2], "coins 0 labels 0") << "every coin landed";
  // The tram's four "x2" labels while the minute reward runs, and then they are gone.
  EXPECT_NE(std::find(flights.begin(), flights.end(), "coins 0 labels 4"), flights.end());
  EXPECT_EQ(flights.back(), "coins 0 labels 0");
}

TEST(PresentationScenario, ANotchedPhonesPanelGrowsAndSitsInTheSafeArea) {
  auto r = testsupport::RunScenarioFile("safearea.scn");
  ASSERT_EQ(r.code, 0) << r.err << "\n" << r.out;
  EXPECT_TRUE(
      r.Has("safearea model=\"OPPO PACM00\" screen=1080x2340 "
            "flags=IsOppoR15,IsPhoneWithEars,IsWideDevice"))
      << r.out;
  EXPECT_TRUE(
      r.Has("canvas MainPanel reference=1080x2360 SafeArea top=110 bottom=110 left=0 "
            "right=0"));
  EXPECT_TRUE(r.Has("safearea model=\"Desktop\" screen=1080x1920 flags=none"));
  EXPECT_TRUE(r.Has("canvas MainPanel reference=1080x1920"));
  EXPECT_TRUE(r.Has("canvas MainPanel reference=1080x2260")) << "the tall iPhone after start-up";
}

TEST(PresentationScenario, BadLinesSayWhatIsWrong) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& c : {
           Case{"device iPhone10,3\n", "t.scn:1: usage: device MODEL WxH"},
           Case{"device \"\" 1080x2340\n", "t.scn:1: device needs a model text"},
           Case{"device Desktop 1080\n", "t.scn:1: the screen must be WIDTHxHEIGHT"},
           Case{"device Desktop 1080x9000\n",
                "t.scn:1: the screen height must be a whole number from 16 to 8192"},
           Case{"flight\n", "t.scn:1: usage: flight AMOUNT"},
           Case{"flight -5\n", "t.scn:1: the amount must be a whole number from 0"},
           Case{"flights now\n", "t.scn:1: usage: flights"},
           Case{"safearea all\n", "t.scn:1: usage: safearea"},
       }) {
    auto r = testsupport::RunScenarioText(c.script, "t.scn");
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

}  // namespace
