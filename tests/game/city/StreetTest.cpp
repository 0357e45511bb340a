// The endless street: where blocks are made and what they are called, their turnover at the
// zones, houses leaving at their own zone, and the status tips every block shares.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "CityFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Scene.h"
#include "game/city/Citys.h"
#include "game/city/CitysHouse.h"
#include "game/city/CitysItemsTips.h"
#include "game/rewards/SpeedRewardController.h"

namespace {

using citytest::CityFixture;
using engine::GameObject;

class StreetTest : public CityFixture {
 protected:
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& b : Tools().CitysListPool) out.push_back(b ? b->name : "(gone)");
    return out;
  }
  CitysItemsTips& TipsOf(GameObject& block) {
    return *block.GetComponentInChildren<CitysItemsTips>(true);
  }
};

TEST_F(StreetTest, BlocksAreMadeAt27ThenAt40AndAt27AgainOnceNoneIsLeft) {
  BuildStill();
  ASSERT_EQ(Names(), std::vector<std::string>{"citys_0"}) << "one block when the city comes up";
  // It has moved on for one frame since.
  EXPECT_NEAR(glm::length(Tools().CitysListPool[0]->transform().localPosition() -
                          CitysObjTools::kFirstBlockPosition),
              0, 0.05f);
  for (int i = 0; i < 10; ++i) Tools().InstancesCityObj();
  const auto names = Names();
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[9], "citys_9");
  EXPECT_EQ(names[10], "citys_0") << "the eleventh block takes the first name again";
  EXPECT_EQ(Tools().CitysListPool[10]->transform().localPosition(),
            CitysObjTools::kNextBlockPosition);
  while (!Tools().CitysListPool.empty()) {
    Tools().DestroyCityObj(Tools().CitysListPool.front().get());
  }
  Frames(1);
  Tools().InstancesCityObj();
  EXPECT_EQ(Tools().CitysListPool.back()->transform().localPosition(),
            CitysObjTools::kFirstBlockPosition);
}

TEST_F(StreetTest, TheStreetTurnsOverAtItsZonesAndStaysTheSameSize) {
  Build();
  Frames(1);
  std::vector<std::string> made{"citys_0"};
  std::size_t most = 0, steady = 0, biggest = 0;
  for (int frame = 0; frame < 90 * 60; ++frame) {
    scene->Tick(kDt);
    const auto& pool = Tools().CitysListPool;
    most = std::max(most, pool.size());
    if (!pool.empty() && pool.back()->name != made.back()) made.push_back(pool.back()->name);
    if (frame == 30 * 60) steady = scene->objectCount();
    if (frame > 30 * 60) biggest = std::max(biggest, scene->objectCount());
  }
  // A dozen blocks and more in 90 s, named round and round.
  ASSERT_GE(made.size(), 12u);
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i], "citys_" + std::to_string(i % 10)) << i;
  }
  EXPECT_LE(most, 6u) << "blocks leave as new ones come";
  EXPECT_LT(biggest, steady + 120) << "nothing piles up";
  // Laid end to end, the newest last and furthest upstream.
  const auto& pool = Tools().CitysListPool;
  for (std::size_t i = 1; i < pool.size(); ++i) {
    const float gap =
        pool[i]->transform().localPosition().x - pool[i - 1]->transform().localPosition().x;
    EXPECT_NEAR(gap, 13, 0.6f);
  }
}

TEST_F(StreetTest, AHouseLeavesAtItsOwnZoneAheadOfItsBlock) {
  BuildStill();
  GameObject& block = *Tools().CitysListPool[0];
  CitysHouse* house = block.GetComponentInChildren<CitysHouse>();
  ASSERT_NE(house, nullptr);
  engine::Ref<GameObject> gone(&house->gameObject());
  engine::Collider& zone = *World()
                                .root->transform()
                                .Find(CitysHouse::kRemovalZoneTag)
                                ->gameObject()
                                .GetComponent<engine::Collider>();
  engine::Collider& spawn = *World()
                                 .root->transform()
                                 .Find(Citys::kSpawnZoneTag)
                                 ->gameObject()
                                 .GetComponent<engine::Collider>();
  house->OnTriggerEnter(spawn);
  Frames(1);
  ASSERT_TRUE(gone);
  EXPECT_TRUE(gone->activeInHierarchy()) << "other zones leave it be";
  house->OnTriggerEnter(zone);
  Frames(1);
  // Off the street; it stays with its block, which is pooled whole.
  ASSERT_TRUE(gone);
  EXPECT_FALSE(gone->activeInHierarchy());
  EXPECT_TRUE(block.alive());
}

TEST_F(StreetTest, TipsShareOneOrderAndStandInTheSlotOfTheirPlace) {
  BuildStill();
  CitysItemsTips& tips = TipsOf(*Tools().CitysListPool[0]);
  GameObject& speed = *tips.ItemsTips[0].Tips;
  GameObject& minute = *tips.ItemsTips[1].Tips;
  EXPECT_FALSE(speed.activeSelf());
  EXPECT_FALSE(minute.activeSelf());

  tips.CloseItemsTips(1);  // not open: hidden, the order unchanged
  EXPECT_TRUE(Tools().ItemsTipsQueue.empty());
  tips.OpenItemsTips(1);
  tips.OpenItemsTips(2);
  EXPECT_EQ(Tools().ItemsTipsQueue, (std::vector<int>{1, 2}));
  EXPECT_EQ(speed.transform().localPosition(), CitysItemsTips::kSlots[0]);
  EXPECT_EQ(minute.transform().localPosition(), CitysItemsTips::kSlots[1]);
  EXPECT_TRUE(speed.activeSelf() && minute.activeSelf());
  tips.OpenItemsTips(1);
  EXPECT_EQ(Tools().ItemsTipsQueue, (std::vector<int>{2, 1})) << "opened again: moves to the end";
  EXPECT_EQ(speed.transform().localPosition(), CitysItemsTips::kSlots[1]);
  EXPECT_EQ(minute.transform().localPosition(), CitysItemsTips::kSlots[0]);
  tips.OpenItemsTips(3);  // no such tip
  EXPECT_EQ(Tools().ItemsTipsQueue.size(), 2u);
  tips.CloseItemsTips(2);
  tips.CloseItemsTips(1);
  EXPECT_FALSE(speed.activeSelf() || minute.activeSelf());
}

TEST_F(StreetTest, ANewBlockShowsTheBoostsRunningAtItsMaking) {
  store.SetFloat("MinuteReward_World_1", 120);
  BuildStill();
  SpeedRewardController::MaxSpeedTag = true;
  Tools().InstancesCityObj();
  Frames(1);
  CitysItemsTips& tips = TipsOf(*Tools().CitysListPool.back());
  EXPECT_TRUE(tips.ItemsTips[0].Tips->activeSelf()) << "the speed reward runs";
  EXPECT_TRUE(tips.ItemsTips[1].Tips->activeSelf()) << "the minute reward has time left";
  // Every group reads one shared order: the first block's signs follow the newest opening.
  EXPECT_EQ(Tools().ItemsTipsQueue.back(), CitysItemsTips::kMinuteTip);
}

// The street keeps coming however fast it runs and at any frame rate: the first block sits only
// a sliver inside the spawn zone, and a street that moved it on before the contacts first saw it
// never made a second block. Run with the boost on, the fastest the street goes for a speed.
class FastStreetTest : public CityFixture,
                       public ::testing::WithParamInterface<std::tuple<float, float>> {};

TEST_P(FastStreetTest, BlocksKeepComing) {
  const auto [queueCount, dt] = GetParam();
  QueueData record = DataController::Instance().QueueDataList.at(1);
  record.QueueCount = queueCount;
  DataController::Instance().QueueDataList.Add(1, record);
  Build();
  Tools().AllCitySpeedOpen(fireworksType::white);
  std::vector<std::string> made;
  bool emptied = false;
  while (scene->time().time < 30) {
    scene->Tick(dt);
    const auto& pool = Tools().CitysListPool;
    emptied = emptied || pool.empty();
    if (!pool.empty() && (made.empty() || pool.back()->name != made.back())) {
      made.push_back(pool.back()->name);
    }
  }
  EXPECT_FALSE(emptied) << "the street ran out of blocks";
  // 30 s at QueueCount + 2.5 animation speed: at least 20 m of street at the slowest.
  EXPECT_GE(made.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndFrameRates, FastStreetTest,
                         ::testing::Combine(::testing::Values(1.0f, 4.0f, 4.5f, 8.0f, 20.0f),
                                            ::testing::Values(1.0f / 10, 1.0f / 60, 1.0f / 144)));

}  // namespace
