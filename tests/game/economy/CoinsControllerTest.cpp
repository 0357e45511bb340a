// The coin balance and progress coins: their saved keys per world, the clamping, the change
// reports in the order the coin counter relies on, and the coin display form.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/economy/CoinsController.h"
#include "support/GameFixture.h"

namespace {

// Each test works on the balance through the controller while a listener records every value
// reported, so both the order of the reports and the stored result can be checked. The fixture
// runs the first frame before it subscribes, which keeps start-up reports out of the record. The
// balance and the progress coins live in the save under keys that end in the world's name, so
// changing the saved world changes which figures the controller reads. The last test stands apart
// and needs no session, only the text form of a number.
class CoinsTest : public testsupport::GameFixture {
 protected:
  CoinsTest() {
    session->Tick(kDt);  // the start-up sequence
    coins().CoinsCounterChangeEvent.Add([this](float v) { heard.push_back(v); });
  }
  // Looked up on every call and not kept, because a scene load replaces the controller.
  CoinsController& coins() { return CoinsController::Instance(); }
  // Goes past the controller, so a case can set its starting balance without calling the code
  // under test.
  void SetStored(float v) { store().SetFloat("currentCoins_World_1", v); }
  std::vector<float> heard;
};

TEST_F(CoinsTest, EveryOperationReportsInTheCounterOrder) {
  struct Case {
    const char* what;
    float start;
    void (*op)(CoinsController&);
    std::vector<float> reports;
    float end;
  };
  // Even a plain read reports. An increase reports the balance read and then the one written, a
  // decrease reports the new one once more, and a refresh adds two further reports. So 10 plus 5
  // gives 10, 15 without refresh and 10, 15, 15, 15 with it, while adding 0 skips the write and
  // gives 10, 10, 10.
  for (const Case& c : {
           Case{"read", 40, [](CoinsController& k) { k.Coins(); }, {40}, 40},
           Case{"increase 5 from 10",
                10,
                [](CoinsController& k) { k.IncreaseCoins(5, true); },
                {10, 15, 15, 15},
                15},
           Case{"increase without refresh",
                10,
                [](CoinsController& k) { k.IncreaseCoins(5, false); },
                {10, 15},
                15},
           Case{"increase by 0 is no write",
                10,
                [](CoinsController& k) { k.IncreaseCoins(0, true); },
                {10, 10, 10},
                10},
           Case{"decrease 10 from 30",
                30,
                [](CoinsController& k) { k.DecreaseCoins(10, true); },
                {30, 20, 20, 20, 20},
                20},
           Case{"decrease 50 from 30 leaves 0",
                30,
                [](CoinsController& k) { k.DecreaseCoins(50, true); },
                {30, 0, 0, 0, 0},
                0},
           Case{"decrease without refresh",
                30,
                [](CoinsController& k) { k.DecreaseCoins(10, false); },
                {30, 20, 20},
                20},
       }) {
    SetStored(c.start);
    // The record runs on across cases, so it is emptied just before the operation.
    heard.clear();
    c.op(coins());
    EXPECT_EQ(heard, c.reports) << c.what;
    // No case ends at -1, so a missing key fails here too.
    EXPECT_EQ(store().GetFloat("currentCoins_World_1", -1), c.end) << c.what;
  }
}

TEST_F(CoinsTest, WritesClampAtZeroAndSkipTheValueLastSeen) {
  coins().SetCoins(25);
  coins().SetCoins(25);
  EXPECT_EQ(heard, std::vector<float>{25}) << "the same balance again is no change";
  // The value is clamped before it is stored and reported, so listeners hear 0 and not -10.
  coins().SetCoins(-10);
  EXPECT_EQ(store().GetFloat("currentCoins_World_1", -1), 0);
  EXPECT_EQ(heard, (std::vector<float>{25, 0}));
}

TEST_F(CoinsTest, ProgressCoinsAreStoredAsGivenWithoutReports) {
  coins().SetTempCoins(12.5f);
  EXPECT_EQ(coins().TempCoins(), 12.5f);
  coins().SetTempCoins(-3.5f);
  EXPECT_EQ(store().GetFloat("percent_World_1", 0), -3.5f) << "a write is stored unchanged";
  EXPECT_EQ(coins().TempCoins(), 0) << "a read holds it to 0 or more";
  EXPECT_TRUE(heard.empty());
}

TEST_F(CoinsTest, BothFiguresFollowTheSavedWorld) {
  coins().SetCoins(50);
  coins().SetTempCoins(7);
  // From here both figures use World_2's keys, which are still unset and read 0. World_1 keeps its
  // 50 and 7 for the switch back.
  store().SetString("SecenesType", "World_2");
  EXPECT_EQ(coins().Coins(), 0);
  EXPECT_EQ(coins().TempCoins(), 0);
  coins().SetCoins(5);
  EXPECT_EQ(store().GetFloat("currentCoins_World_2", 0), 5);
  store().SetString("SecenesType", "World_1");
  EXPECT_EQ(coins().Coins(), 50);
  EXPECT_EQ(coins().TempCoins(), 7);
}

TEST_F(CoinsTest, ASceneLoadDropsTheControllerAndItsSubscribers) {
  const std::size_t gameListeners = coins().CoinsCounterChangeEvent.Count() - 1;  // ours aside
  session->Restart();
  // A read reports to whoever is subscribed, so an empty record afterwards shows that the old
  // listener is gone.
  CoinsController::Instance().Coins();
  EXPECT_TRUE(heard.empty());
  // Only the new scene's own listeners (its coin counter) are left.
  EXPECT_EQ(CoinsController::Instance().CoinsCounterChangeEvent.Count(), gameListeners);
}

TEST(CoinUnitNumber, SuffixesSitOneStepAboveTheUsualOnes) {
  struct Case {
    float count;
    const char* text;
  };
  // Amounts above zero count in thousands: 12.5 reads 12.50K and 1000 reads 1.00M, while zero and
  // below get no suffix. The suffix is chosen before rounding, so 999999 becomes 1000.00M and not
  // 1.00B. 999999936 is the last float below 1000000000, where the fixed text takes over, as it
  // does for NaN and infinity.
  for (const Case& c : {
           Case{0, "0.00"},
           Case{-5, "-5.00"},
           Case{-0.0f, "0.00"},
           Case{0.001f, "0.00K"},
           Case{12.5f, "12.50K"},
           Case{999.99f, "999.99K"},
           Case{0.125f, "0.13K"},  // exactly halfway rounds away from zero
           Case{1000, "1.00M"},
           Case{1500, "1.50M"},
           Case{999999, "1000.00M"},
           Case{1000000, "1.00B"},
           Case{2500000, "2.50B"},
           Case{999999936, "1000.00B"},
           Case{1000000000, "999999"},
           Case{std::numeric_limits<float>::quiet_NaN(), "999999"},
           Case{std::numeric_limits<float>::infinity(), "999999"},
       }) {
    EXPECT_EQ(CoinsController::GetCoinUnitNumber(c.count), c.text) << c.count;
  }
}

}  // namespace
