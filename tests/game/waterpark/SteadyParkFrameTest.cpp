// A steady frame of the whole game allocates nothing: the game's own scene with all six park
// stages built and busy and the city sweeping, after three minutes of play, runs ten seconds of
// frames without one heap allocation, while visitors keep coming, riding, paying and leaving and
// coins keep flying to the counter.
// (Pools and histories have grown to the game's size by then; what is measured is the frame
// itself.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/present/HudText.h"
#include "game/presentation/CoinsAnim.h"
#include "game/presentation/FlyAniController.h"
#include "game/waterpark/WaterParkWordManager.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"

namespace {

class SteadyParkFrame : public testsupport::GameFixture {
 protected:
  SteadyParkFrame() : GameFixture(false) {}
};

TEST_F(SteadyParkFrame, AllSixStagesRunWithoutAHeapAllocation) {
  for (int i = 1; i <= 6; ++i) store().SetString("LVState_lv" + std::to_string(i), "Build");
  // Several visitors of every wave seen, and some falls.
  store().SetInt("m_iSpeedLv_World_1", 10);
  store().SetInt("m_iToolsLv_World_1", 10);
  session->Start();
  // Three minutes: the city's street draws each new block from its designs at random, and by
  // then every design has come round often enough for the pool to hold the blocks it needs.
  Advance(180);
  // Coins fly as after a reward: the first flight fills the pool of coin images.
  FlyAniController& fly = FlyAniController::Instance();
  const engine::Vector3 from{540, 960, 0};
  fly.ShowCoinsAnim(from, 100);
  Advance(5);

  const engine::HudText& hud = *WaterParkWordManager::Instances->HUDRoot;
  const auto ridesBefore = hud.shownCount();
  const std::size_t pooledBefore = session->scene().pooledInstanceCount();
  const long before = testsupport::AllocationCount();
  std::size_t pooledLeast = pooledBefore, pooledMost = pooledBefore;
  decltype(fly.coinsAnim()->flyingCount()) flyingMost = 0;
  for (int frame = 0; frame < 600; ++frame) {
    if (frame % 120 == 0) fly.ShowCoinsAnim(from, 100);
    session->Tick(kDt);
    const std::size_t pooled = session->scene().pooledInstanceCount();
    pooledLeast = std::min(pooledLeast, pooled);
    pooledMost = std::max(pooledMost, pooled);
    if (const CoinsAnim* coins = fly.coinsAnim()) {
      flyingMost = std::max(flyingMost, coins->flyingCount());
    }
  }
  EXPECT_EQ(testsupport::AllocationCount() - before, 0);
  // Not an idle park: rides paid, and visitors went into the pool and came out of it again.
  EXPECT_GT(hud.shownCount(), ridesBefore);
  EXPECT_LT(pooledLeast, pooledMost);
  EXPECT_GT(flyingMost, 0);
}

}  // namespace
