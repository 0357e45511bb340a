// The cleaning vehicle: which pieces it sweeps up, what a payout pays and when, the payout
// label, and the pickup effects of a piece's kind.
#include <gtest/gtest.h>

#include <string>

#include "CityFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/TextMesh.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"
#include "game/rewards/CountdownTimeController.h"

namespace {

using citytest::CityFixture;

// Garbage level 3 leaves pieces on both sides of the limit, and the street is held still so that
// the only touches are those a test makes.
class CleanerTest : public CityFixture {
 protected:
  void SetUp() override {
    CityFixture::SetUp();
    store.SetInt("m_iGarbagelv_World_1", 3);
    BuildStill();
  }
  float Coins() { return CoinsController::Instance().Coins(); }
  float TempCoins() { return CoinsController::Instance().TempCoins(); }
  // The vehicle's parent. Labels hang here and not on the vehicle, so counting the vehicle's
  // children counts effects without labels.
  engine::Transform& Stop() { return *Cleaner().transform().parent(); }
  // The payout labels hanging under the vehicle's stop.
  int Labels() {
    // Objects already marked for destruction are left out, as they may still be listed among the
    // children.
    int n = 0;
    for (engine::Transform* t : Stop().children()) {
      if (t->gameObject().name.starts_with("Number") && !t->gameObject().destroyRequested()) ++n;
    }
    return n;
  }
};

// Follows one sweep through its whole life. The checks fall at 0.2 seconds (shrunk), 0.95 (no
// coins yet), 1.05 (paid, label up) and 2.15 (label gone).
TEST_F(CleanerTest, APieceAtTheGarbageLevelIsSweptAndPaysCapacityOneSecondLater) {
  CitysGarbageItem& piece = PieceOfLevel(3);
  Touch(piece);
  EXPECT_FALSE(Box(piece).enabled()) << "a piece is touched once";
  EXPECT_EQ(Cleaner().pendingPayouts(), 1);
  Advance(0.2f);
  EXPECT_EQ(piece.transform().localScale(), engine::Vector3(0, 0, 0)) << "shrunk, not removed";
  EXPECT_TRUE(piece.gameObject().alive());
  Advance(0.75f);
  EXPECT_EQ(Coins(), 0) << "nothing before the second is up";
  Advance(0.1f);
  EXPECT_FLOAT_EQ(Coins(), Capacity(1));
  // The same amount goes to the coins and to the level bar's count.
  EXPECT_FLOAT_EQ(TempCoins(), Capacity(1));
  EXPECT_EQ(Cleaner().pendingPayouts(), 0);

  // The label rises over the vehicle, on the city's list while it lives.
  ASSERT_EQ(Labels(), 1);
  ASSERT_EQ(Tools().NumberListPool.size(), 1u);
  engine::GameObject& label = *Tools().NumberListPool[0];
  EXPECT_EQ(label.transform().GetChild(0)->gameObject().GetComponent<engine::TextMesh>()->text,
            "+" + CoinsController::GetCoinUnitNumber(Capacity(1)));
  EXPECT_GT(label.transform().position().y, Cleaner().transform().position().y + 1);
  Advance(1.1f);
  EXPECT_EQ(Labels(), 0) << "the label's animation ends it";
  EXPECT_TRUE(Tools().NumberListPool.empty());
}

// Level 4 is just above the vehicle's 3. The touch still switches the collider off, so the piece
// cannot be swept later, but it neither shrinks nor queues a payout.
TEST_F(CleanerTest, APieceAboveTheGarbageLevelStaysOnTheStreetAndNeverPays) {
  CitysGarbageItem& piece = PieceOfLevel(4);
  const engine::Vector3 size = piece.transform().localScale();
  Touch(piece);
  EXPECT_FALSE(Box(piece).enabled()) << "its one chance is gone";
  Advance(3);
  EXPECT_EQ(piece.transform().localScale(), size);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Cleaner().pendingPayouts(), 0);
}

// Each sweep keeps its own timer. The touches at 0 and 0.5 seconds pay at 1 and 1.5, so one payout
// is in at 1.05 and both at 1.55.
TEST_F(CleanerTest, TwoSweepsInOneSecondPayTwiceEachASecondAfterItsOwn) {
  Touch(PieceOfLevel(1));
  Advance(0.5f);
  Touch(PieceOfLevel(2));
  Advance(0.55f);
  EXPECT_FLOAT_EQ(Coins(), Capacity(1));
  Advance(0.5f);
  EXPECT_FLOAT_EQ(Coins(), 2 * Capacity(1));
}

// What a payout pays is read when it runs, not at the sweep.
struct PayoutCase {
  const char* name;
  // The tools level set between sweep and payout; it picks the Capacity that is paid.
  int toolsAtPayout;
  // Written to CountdownTimeController::Off, where true means that payouts count twice.
  bool doubled;
  // Fills the level bar before the payout: the coins still rise, the bar does not.
  bool barFull;
};

class PayoutTest : public CleanerTest, public ::testing::WithParamInterface<PayoutCase> {};

// Touches at 0, changes the state at 0.5 and checks at 1.1 seconds, just after the payout. An
// amount fixed at the touch would fail the rows for upgraded tools and doubling.
TEST_P(PayoutTest, ReadsTheStateOfItsOwnMoment) {
  const PayoutCase& c = GetParam();
  Touch(PieceOfLevel(1));
  Advance(0.5f);
  MainPanelController::Instance().Setm_iToolsLv(c.toolsAtPayout);
  CountdownTimeController::Off = c.doubled;
  // The experience needed at level 1 is what fills the bar.
  const float full = static_cast<float>(DataController::Instance().levelUpDatas.at(1).LvExperience);
  if (c.barFull) CoinsController::Instance().SetTempCoins(full);
  Advance(0.6f);
  const float amount = Capacity(c.toolsAtPayout) * (c.doubled ? 2 : 1);
  EXPECT_FLOAT_EQ(Coins(), amount);
  EXPECT_FLOAT_EQ(TempCoins(), c.barFull ? full : amount) << "a full bar takes no more";
  ASSERT_FALSE(Tools().NumberListPool.empty());
  // The label must show the amount really paid, doubling included, and not the plain Capacity.
  EXPECT_EQ(Tools()
                .NumberListPool.back()
                ->transform()
                .GetChild(0)
                ->gameObject()
                .GetComponent<engine::TextMesh>()
                ->text,
            "+" + CoinsController::GetCoinUnitNumber(amount));
}

// One plain row as baseline, then one row for each thing that can change while a payout waits.
INSTANTIATE_TEST_SUITE_P(Payouts, PayoutTest,
                         ::testing::Values(PayoutCase{"Plain", 1, false, false},
                                           PayoutCase{"ToolsUpgradedMeanwhile", 5, false, false},
                                           PayoutCase{"MinuteRewardStartedMeanwhile", 1, true,
                                                      false},
                                           PayoutCase{"BarFull", 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CleanerTest, EveryEffectOfThePiecesKindPlaysOnTheVehicleAtItsOffset) {
  // Kept before the list is replaced, so that both new entries can use a template the city really
  // has.
  const engine::Template* puff = Cleaner().GarbageType[0].ps;
  // Two entries for the first kind, none for the second.
  Cleaner().GarbageType = {{GarbageType::garbage_1, puff}, {GarbageType::garbage_1, puff}};
  // New effects are added behind the existing children, so the child at this index is the first
  // new one.
  const int before = Cleaner().transform().childCount();
  Touch(PieceOfLevel(1));
  ASSERT_EQ(Cleaner().transform().childCount(), before + 2);
  engine::GameObject& fx = Cleaner().transform().GetChild(before)->gameObject();
  engine::Vector3 offset = fx.transform().position() - Cleaner().transform().position();
  // A copy without a parent shows the template's own position, which the effect must keep relative
  // to the vehicle. It is destroyed at once so that it does not stay in the scene.
  engine::GameObject& probe = scene->Instantiate(*puff);
  EXPECT_NEAR(glm::length(offset - probe.transform().localPosition()), 0, 1e-4f)
      << "the template's own place is its offset from the vehicle";
  scene->Destroy(&probe);
  // Effects run at the vehicle's pace: the queue count of speed level 1 plus 1, plus whatever the
  // boost adds.
  EXPECT_FLOAT_EQ(fx.GetComponent<engine::ParticleSystem>()->playbackSpeed(),
                  QueueCount(1) + 1 + CitysObjTools::TempCitySpeed);

  // No time has passed since the first touch, so its two effects are still there and an unchanged
  // count means that nothing was added.
  Touch(PieceOfLevel(2));
  EXPECT_EQ(Cleaner().transform().childCount(), before + 2) << "a kind without effects has none";
  Advance(1.1f);
  EXPECT_FLOAT_EQ(Coins(), 2 * Capacity(1)) << "but pays all the same";
  // By now 3.1 seconds have passed, enough for both effects to finish and remove themselves.
  Advance(2);
  EXPECT_EQ(Cleaner().transform().childCount(), before) << "effects go when they are done";
}

}  // namespace
