// A steady frame of the whole game allocates nothing: the game's own scene with all six park
// stages built and busy, after a minute of play, runs ten seconds of frames without one heap
// allocation, while visitors keep coming, riding, paying and leaving. (Pools and histories have
// grown to the park's size by then; what is measured is the frame itself.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/present/HudText.h"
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
  Advance(60);

  const engine::HudText& hud = *WaterParkWordManager::Instances->HUDRoot;
  const auto ridesBefore = hud.shownCount();
  const std::size_t pooledBefore = session->scene().pooledInstanceCount();
  const long before = testsupport::AllocationCount();
  std::size_t pooledLeast = pooledBefore, pooledMost = pooledBefore;
  for (int frame = 0; frame < 600; ++frame) {
    session->Tick(kDt);
    const std::size_t pooled = session->scene().pooledInstanceCount();
    pooledLeast = std::min(pooledLeast, pooled);
    pooledMost = std::max(pooledMost, pooled);
  }
  EXPECT_EQ(testsupport::AllocationCount() - before, 0);
  // Not an idle park: rides paid, and visitors went into the pool and came out of it again.
  EXPECT_GT(hud.shownCount(), ridesBefore);
  EXPECT_LT(pooledLeast, pooledMost);
}

}  // namespace
