// A save holding values the game cannot use (another version's, a hand edit, a damaged disk):
// levels outside the tables, money that is not a number. The game starts and plays on the
// nearest usable value and logs the key and the value once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"
#include "game/tables/DataController.h"
#include "support/GameFixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kTopLevelUp = -1;  // stands for the level-up table's last level

struct Case {
  const char* key;
  bool isFloat;
  double saved;
  const char* savedText;  // as the log line shows it
  std::function<double()> read;
  double expected;
};

double ToolsLv() {
  return MainPanelController::Instance().m_iToolsLv();
}
double SpeedLv() {
  return MainPanelController::Instance().m_iSpeedLv();
}
double GarbageLv() {
  return MainPanelController::Instance().m_iGarbagelv();
}
double LevelUp() {
  return MainPanelController::Instance().m_iCurrentLevelUp();
}
double Coins() {
  return CoinsController::Instance().Coins();
}
double TempCoins() {
  return CoinsController::Instance().TempCoins();
}

class OutOfRangeSave : public testsupport::GameFixture {
 protected:
  // The scene is built; the first frame (the start-up) has not run.
  OutOfRangeSave() : GameFixture(true) {}
};

TEST_F(OutOfRangeSave, EachValueIsReadWithinItsRangeAndLoggedOnce) {
  for (const Case& c : {
           Case{"m_iSpeedLv_World_1", false, 1000000000, "1000000000", SpeedLv, 20},
           Case{"m_iSpeedLv_World_1", false, 0, "0", SpeedLv, 1},
           Case{"m_iToolsLv_World_1", false, -5, "-5", ToolsLv, 1},
           Case{"m_iGarbagelv_World_1", false, 2147483647, "2147483647", GarbageLv, 20},
           Case{"CurrentLv", false, 999, "999", LevelUp, kTopLevelUp},
           Case{"CurrentLv", false, -1, "-1", LevelUp, 1},
           Case{"currentCoins_World_1", true, kNaN, "nan", Coins, 0},
           Case{"currentCoins_World_1", true, kInf, "inf", Coins, 0},
           Case{"currentCoins_World_1", true, -5, "-5", Coins, 0},
           Case{"percent_World_1", true, -1e30, "-1.00000002e+30", TempCoins, 0},
           Case{"percent_World_1", true, -kInf, "-inf", TempCoins, 0},
       }) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.savedText);
    session->Restart();
    engine::Debug::Clear();
    if (c.isFloat) {
      store().SetFloat(c.key, static_cast<float>(c.saved));
    } else {
      store().SetInt(c.key, static_cast<int>(c.saved));
    }
    store().SetString("LVState_lv2", "Build");  // two stages spawn, ride and pay
    ASSERT_NO_THROW(session->Tick(kDt)) << "the start-up";
    const auto& levels = DataController::Instance().levelUpDatas;
    const double expected = c.expected == kTopLevelUp ? std::prev(levels.end())->first : c.expected;
    EXPECT_EQ(c.read(), expected);
    ASSERT_NO_THROW(Advance(3)) << "the game must play on";

    const std::string named = "\"" + std::string(c.key) + "\" = " + c.savedText + " ";
    const auto& log = engine::Debug::Entries();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const engine::LogEntry& e) {
                              return e.kind == engine::LogKind::Warning &&
                                     e.text.find(named) != std::string::npos;
                            }),
              1);
    store().SetFloat("currentCoins_World_1", 0);
    store().SetFloat("percent_World_1", 0);
    store().SetInt(c.key, 1);
  }
}

TEST_F(OutOfRangeSave, AValueInRangeIsReadAsSavedWithoutALogLine) {
  store().SetInt("m_iSpeedLv_World_1", 20);
  store().SetFloat("currentCoins_World_1", 3e38f);
  session->Tick(kDt);
  EXPECT_EQ(MainPanelController::Instance().m_iSpeedLv(), 20);
  EXPECT_EQ(CoinsController::Instance().Coins(), 3e38f);
  for (const auto& e : engine::Debug::Entries()) {
    EXPECT_NE(e.kind, engine::LogKind::Warning) << e.text;
  }
}

}  // namespace
