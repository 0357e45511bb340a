// The park left to run: stage 1 from a fresh start with boats sending the riders off, a fall
// and its replacement figure walking off, and all six stages for an hour of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ParkTestScene.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using engine::GameObject;
using parktest::ParkFixture;
using parktest::ParkOptions;

// Remembers every child of a parent that ever lived and where it was last seen, so a test can
// tell afterwards where the ones that are gone left the scene.
class Tracker {
 public:
  // Matched by handle: a new visitor may be built where a gone one lived.
  void Look(GameObject& parent) {
    for (auto* c : parent.transform().children()) {
      auto it = std::find_if(seen_.begin(), seen_.end(),
                             [c](const Seen& s) { return s.obj == &c->gameObject(); });
      if (it == seen_.end()) {
        seen_.push_back({&c->gameObject(), c->position().x});
      } else {
        it->lastX = c->position().x;
      }
    }
  }
  int count() const { return static_cast<int>(seen_.size()); }
  // Those gone after last being seen at or beyond `x`.
  int GoneBeyond(float x) const {
    return static_cast<int>(std::count_if(seen_.begin(), seen_.end(),
                                          [x](const Seen& s) { return !s.obj && s.lastX >= x; }));
  }

 private:
  struct Seen {
    engine::Ref<GameObject> obj;
    float lastX;
  };
  std::vector<Seen> seen_;
};

class ParkRunTest : public ParkFixture {
 protected:
  // Visitors of `stage` between the entrance and the end of the ride.
  int OnTheRide(int stage) {
    int n = 0;
    for (auto* c : Stage(stage).pointRoot->transform().children()) {
      float x = c->position().x;
      if (!c->gameObject().destroyRequested() && x > parktest::kQueueX + 0.3f &&
          x < parktest::kEndGameX - 0.3f) {
        ++n;
      }
    }
    return n;
  }
};

TEST_F(ParkRunTest, StageOneRunsFromAFreshStart) {
  SetCapacity(1, 0);  // nobody falls here
  Build();
  int most = 0;
  std::size_t seenVisitors = 0;
  Tracker visitors;
  while (scene->time().time < 40) {
    Frames(1);
    most = std::max(most, OnTheRide(0));
    seenVisitors = std::max(seenVisitors, manager->PlayerPools_Lv1.size());
    visitors.Look(*Stage(0).pointRoot);
  }
  const std::int64_t rides = hud->shownCount();
  EXPECT_GE(rides, 3) << "the waves come and ride";
  EXPECT_EQ(most, 1) << "one rider at a time";
  EXPECT_GE(visitors.GoneBeyond(parktest::kDestroyX - 0.5f), rides - 1)
      << "riders leave at the Destroy zone";
  EXPECT_GT(visitors.count() - visitors.GoneBeyond(0), 0) << "hidden rests were dropped";
  EXPECT_EQ(Coins(), 2.0f * static_cast<float>(rides)) << "2 per ticket at garbage level 1";
  EXPECT_EQ(Progress(), std::min(Coins(), 60.0f)) << "progress stops once the bar is full";
  EXPECT_EQ(hud->shown().front().text, "+2.00K");
  EXPECT_GT(seenVisitors, 1u);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(LiveChildren(*Stage(i).pointRoot), 0) << "unbuilt";
}

TEST_F(ParkRunTest, AFallSplashesAndSendsAFigureOffThatLeavesAtTheDestroyZone) {
  SetCapacity(1, 2);  // every rider falls
  Build();
  bool splashed = false;
  Tracker figures;
  while (scene->time().time < 30) {
    Frames(1);
    for (auto* c : Stage(0).pointRoot->transform().children()) {
      if (auto* b = PlayerManager::BehaviourOf(c->gameObject())) {
        splashed = splashed || b->particleSystem->isPlaying();
      }
    }
    figures.Look(*Stage(0).deathPointRoot);
  }
  EXPECT_TRUE(splashed);
  EXPECT_GE(figures.count(), 2);
  EXPECT_GE(figures.GoneBeyond(parktest::kDestroyX - 0.5f), figures.count() - 1)
      << "the figures walk off to the Destroy zone";
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(hud->shownCount(), 0);
}

TEST_F(ParkRunTest, AllSixStagesRunForAnHourWithABoundedScene) {
  for (int i = 1; i < 6; ++i) {
    store.SetString(std::string("LVState_") + LVName(static_cast<LV>(i)), "Build");
  }
  SetToolsLv(10);  // a fall chance of 0.22
  SetSpeedLv(8);   // 4.5 visitors of a wave seen
  Build();
  Frames(1);
  const std::size_t atStart = scene->objectCount();
  // Per stage: a full queue of 16, a rider, a faller and a few figures, 7 objects each;
  // the side queues stop at their end of line.
  const std::size_t bound = atStart + 6 * 24 * 7 + 2 * 20 * 2;
  std::size_t most = 0, mostCalls = 0, mostColliders = 0;
  const float dt = 1.0f / 30;
  int second = 0;
  while (scene->time().time < 3600) {
    scene->Tick(dt);
    const int now = static_cast<int>(scene->time().time);
    if (now != second) {
      second = now;
      // The player taps a stage every few seconds and buys speed now and then.
      if (now % 7 == 0) {
        int stage = (now / 7) % 6;
        Stage(stage).controller->OnPlayFrameAnima(static_cast<LV>(stage), true);
      }
      if (now % 300 == 0) manager->QueueLvUp();
      most = std::max(most, scene->objectCount());
      mostCalls = std::max(mostCalls, scene->pendingCallCount());
      mostColliders =
          std::max(mostColliders, scene->System<engine::PhysicsSystem>().colliderCount());
    }
  }
  EXPECT_LE(most, bound);
  EXPECT_LE(mostCalls, 60u) << "no timer piles up";
  EXPECT_LE(mostColliders, 6 * 24 + 100u);
  std::set<std::string> paidAt;
  for (const auto& label : hud->shown()) paidAt.insert(label.anchorName);
  EXPECT_EQ(paidAt, (std::set<std::string>{"EndGame1", "EndGame2", "EndGame3", "EndGame4",
                                           "EndGame5", "EndGame6"}))
      << "every stage had rides";
  EXPECT_GT(hud->shownCount(), 600) << "hundreds of rides in an hour";
  EXPECT_GT(Coins(), 0);
}

}  // namespace
