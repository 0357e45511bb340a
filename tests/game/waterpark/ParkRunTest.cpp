// The park left to run: stage 1 from a fresh start with its wheel sending the riders off, a fall
// and its replacement figure walking off, falls that drop before the end of the ride at any
// frame rate and boost and never pay, and all six stages for an hour of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ParkFixture.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using parktest::ParkFixture;

// Remembers every child of a parent that ever lived and where in its stage it was last seen, so
// a test can tell afterwards where the ones that are gone left the scene.
class Tracker {
 public:
  // Matched by handle: a new visitor may be built where a gone one lived.
  void Look(GameObject& parent, const engine::Transform& stage) {
    for (auto* c : parent.transform().children()) {
      const Vector3 at = stage.InverseTransformPoint(c->position());
      auto it = std::find_if(seen_.begin(), seen_.end(),
                             [c](const Seen& s) { return s.obj == &c->gameObject(); });
      if (it == seen_.end()) {
        seen_.push_back({&c->gameObject(), at});
      } else {
        it->last = at;
      }
    }
  }
  int count() const { return static_cast<int>(seen_.size()); }
  // Those gone after last being seen within `radius` of `point` on the ground.
  int GoneNear(Vector3 point, float radius) const {
    return static_cast<int>(std::count_if(seen_.begin(), seen_.end(), [&](const Seen& s) {
      return !s.obj && Flat(s.last - point) <= radius;
    }));
  }
  int Gone() const {
    return static_cast<int>(
        std::count_if(seen_.begin(), seen_.end(), [](const Seen& s) { return !s.obj; }));
  }

 private:
  static float Flat(Vector3 d) { return glm::length(engine::Vector2(d.x, d.z)); }
  struct Seen {
    engine::Ref<GameObject> obj;
    Vector3 last;
  };
  std::vector<Seen> seen_;
};

// How close to its Destroy zone an object is last seen when the zone removes it: the zone's and
// the body's half widths, and a frame's walk.
constexpr float kAtTheZone = 1.2f;

class ParkRunTest : public ParkFixture {
 protected:
  // Stage 1's visitors between the entrance and the end of the ride: its ride climbs away from
  // the entrance (+z) and ends at "EndGame", from where the exit runs along +x.
  int OnTheRide() {
    const Vector3 entrance = ZoneAt(0, parktest::kQueue);
    const Vector3 end = ZoneAt(0, parktest::kEndGame);
    int n = 0;
    for (auto* c : Stage(0).pointRoot->transform().children()) {
      const Vector3 at = InStage(0, c->gameObject());
      if (!c->gameObject().destroyRequested() && at.z > entrance.z + 0.3f && at.x < end.x - 0.3f) {
        ++n;
      }
    }
    return n;
  }
  static int ObjectsIn(GameObject& g) {
    int n = 1;
    for (auto* c : g.transform().children()) n += ObjectsIn(c->gameObject());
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
    most = std::max(most, OnTheRide());
    seenVisitors = std::max(seenVisitors, manager->PlayerPools_Lv1.size());
    visitors.Look(*Stage(0).pointRoot, Stage(0).root->transform());
  }
  const std::int64_t rides = hud->shownCount();
  EXPECT_GE(rides, 3) << "the waves come and ride";
  EXPECT_EQ(most, 1) << "one rider at a time";
  const int leftAtTheExit = visitors.GoneNear(ZoneAt(0, parktest::kDestroy), kAtTheZone);
  EXPECT_GE(leftAtTheExit, rides - 1) << "riders leave at the Destroy zone";
  EXPECT_GT(visitors.Gone() - leftAtTheExit, 0) << "hidden rests were dropped";
  EXPECT_EQ(Coins(), 12.5f * static_cast<float>(rides)) << "12.5 per ticket at garbage level 1";
  EXPECT_EQ(Progress(), std::min(Coins(), 135.0f)) << "progress stops once the bar is full";
  EXPECT_EQ(hud->shown().front().text, "+12.50K");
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
    figures.Look(*Stage(0).deathPointRoot, Stage(0).root->transform());
  }
  EXPECT_TRUE(splashed);
  EXPECT_GE(figures.count(), 2);
  EXPECT_GE(figures.GoneNear(ZoneAt(0, parktest::kDestroy), kAtTheZone), figures.count() - 1)
      << "the figures walk off to the Destroy zone";
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(hud->shownCount(), 0);
}

// A fall is decided on the ride and the drop comes a fixed time later (0.4 s in stage 1): the
// faller must drop before it reaches the end of the ride, whatever the frame rate and at the
// 1.5 x pace of a player's taps or of the speed reward, which boosts every frame. Then it earns
// nothing, and every fall sends its replacement figure off.
TEST_F(ParkRunTest, AFallDropsBeforeTheEndOfTheRideAtAnyFrameRateAndBoost) {
  enum class Boost { None, Taps, SpeedReward };
  const char* const boostNames[] = {"no boost", "a tap every 0.25 s", "the speed reward"};
  struct Faller {
    engine::Ref<GameObject> visitor;
    bool dropped = false;
  };
  for (int fps : {10, 30, 60, 100, 144}) {
    for (Boost boost : {Boost::None, Boost::Taps, Boost::SpeedReward}) {
      SCOPED_TRACE(std::to_string(fps) + " frames a second, " +
                   boostNames[static_cast<int>(boost)]);
      NewScene();
      for (int i = 1; i < 6; ++i) SetBuilt(i);
      SetCapacity(1, 2);  // every rider falls
      Build();
      const float dt = 1.0f / static_cast<float>(fps);
      std::vector<Faller> fallers;
      std::array<Tracker, 6> figures;
      int lateDrops = 0;
      std::string firstLateDrop;
      double nextTap = 0;
      while (scene->time().time < 60) {
        const bool tap = boost == Boost::Taps && scene->time().time >= nextTap;
        if (tap) nextTap += 0.25;
        for (int i = 0; i < 6; ++i) {
          if (boost == Boost::SpeedReward || tap) {
            Stage(i).controller->OnPlayFrameAnima(static_cast<LV>(i), tap);
          }
        }
        scene->Tick(dt);
        for (int i = 0; i < 6; ++i) {
          const Vector3 end = ZoneAt(i, parktest::kEndGame);
          const Vector3 exit = ZoneAt(i, parktest::kDestroy);
          for (auto* c : Stage(i).pointRoot->transform().children()) {
            GameObject& v = c->gameObject();
            PlayerWaterPark* b = PlayerManager::BehaviourOf(v);
            if (!b || b->playerState != PlayerState::FallIntoWater) continue;
            auto f = std::find_if(fallers.begin(), fallers.end(),
                                  [&v](const Faller& f) { return f.visitor == &v; });
            if (f == fallers.end()) f = fallers.insert(fallers.end(), {&v, false});
            if (f->dropped || Model(v).currentState() != "drop") continue;
            f->dropped = true;
            // Before the end: not touching the EndGame zone, nor past it on the way out.
            const Vector3 at = InStage(i, v);
            auto flat = [](Vector3 a, Vector3 b) {
              return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
            };
            if (flat(at, end) < kAtTheZone || flat(at, exit) < flat(end, exit)) {
              if (lateDrops++ == 0) {
                firstLateDrop = "stage " + std::to_string(i + 1) + " at (" + std::to_string(at.x) +
                                ", " + std::to_string(at.z) + ")";
              }
            }
          }
          figures[static_cast<std::size_t>(i)].Look(*Stage(i).deathPointRoot,
                                                    Stage(i).root->transform());
        }
      }
      EXPECT_EQ(lateDrops, 0) << "fallers dropped at or past the end of the ride, first "
                              << firstLateDrop;
      EXPECT_EQ(hud->shownCount(), 0) << "no ticket paid";
      EXPECT_EQ(Coins(), 0);
      const auto falling = std::count_if(fallers.begin(), fallers.end(), [](const Faller& f) {
        return static_cast<bool>(f.visitor);
      });
      int figureCount = 0;
      for (const Tracker& t : figures) figureCount += t.count();
      EXPECT_GT(fallers.size(), 30u) << "every stage's riders kept coming and falling";
      EXPECT_EQ(figureCount, static_cast<int>(fallers.size()) - static_cast<int>(falling))
          << "a replacement figure for every fall that is over";
    }
  }
}

TEST_F(ParkRunTest, AllSixStagesRunForAnHourWithABoundedScene) {
  for (int i = 1; i < 6; ++i) SetBuilt(i);
  SetToolsLv(10);  // a fall chance of 0.22
  SetSpeedLv(8);   // 4.5 visitors of a wave seen
  Build();
  Frames(1);
  const std::size_t atStart = scene->objectCount();
  const std::size_t collidersAtStart = scene->System<engine::PhysicsSystem>().colliderCount();
  Advance(1.5f);
  ASSERT_FALSE(manager->PlayerPools_Lv1.empty());
  ASSERT_FALSE(manager->QueuePlayerPoolsLeft.empty());
  const auto visitor = static_cast<std::size_t>(ObjectsIn(*manager->PlayerPools_Lv1[0]));
  const auto side = static_cast<std::size_t>(ObjectsIn(*manager->QueuePlayerPoolsLeft[0]));
  // Per stage: a full queue of 16, a rider, a faller and a few figures, each at most a
  // visitor's objects; the side queues stop at their end of line.
  const std::size_t bound = atStart + 6 * 24 * visitor + 2 * 20 * side;
  std::size_t most = 0, mostCalls = 0, mostColliders = 0;
  std::set<std::string> paidAt;
  const float dt = 1.0f / 20;
  int second = 0;
  while (scene->time().time < 3600) {
    const std::int64_t shown = hud->shownCount();
    scene->Tick(dt);
    // Which stage each new ticket's label stands on.
    const auto& labels = hud->labels();
    for (auto k = static_cast<std::size_t>(hud->shownCount() - shown); k > 0; --k) {
      const engine::HudLabel& label = labels[labels.size() - k];
      for (engine::Transform* t = label.anchor ? &label.anchor->transform() : nullptr; t;
           t = t->parent()) {
        if (t->gameObject().GetComponent<LVController>()) paidAt.insert(t->gameObject().name);
      }
    }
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
  EXPECT_LE(mostColliders, collidersAtStart + 6 * 24 + 2 * 20);
  EXPECT_EQ(paidAt, (std::set<std::string>{"LV1", "LV2", "LV3", "LV4", "LV5", "LV6"}))
      << "every stage had rides";
  EXPECT_GT(hud->shownCount(), 600) << "hundreds of rides in an hour";
  EXPECT_GT(Coins(), 0);
}

}  // namespace
