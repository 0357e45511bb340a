// The path a visitor carries from its template: made at the start, paused and resumed by the
// rules, sped up to 1.5 and back, and gone with its object.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Template.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenFixture.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::GameObject;
using engine::PathTween;
using engine::Vector3;

// A visitor template: a 30-unit straight walk east over 3 s.
class Visitor : public tweentest::TweenFixture {
 protected:
  Visitor()
      : tmpl("Visitor", [this](GameObject& root) {
          auto* p = root.AddComponent<PathTween>();
          p->waypoints = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
          p->duration = 3;
          p->autoPlay = autoPlay;
          p->onComplete = [this] { ++completes; };
          p->onWaypointReached = [this](int i) { waypoints.push_back(i); };
        }) {}

  PathTween& Spawn() {
    GameObject& obj = scene->Instantiate(tmpl);
    visitor = &obj;
    return *obj.GetComponent<PathTween>();
  }
  float vx() const { return visitor.get()->transform().position().x; }

  bool autoPlay = true;
  int completes = 0;
  std::vector<int> waypoints;
  engine::Ref<GameObject> visitor;
  engine::Template tmpl;
};

TEST_F(Visitor, WalksAtOnceAndReportsWaypointsAndTheEnd) {
  PathTween& p = Spawn();
  Advance(1);
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_NEAR(vx(), 10, 1e-3f);
  Advance(2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_NEAR(vx(), 30, 1e-4f);
}

TEST_F(Visitor, PausedSpedUpAndResumedAsTheRidesDo) {
  PathTween& p = Spawn();
  Advance(1);  // 10 units at the normal pace
  p.SetTimeScale(1.5f);
  Advance(1);  // 15 more at the ride's speed-up
  EXPECT_NEAR(vx(), 25, 1e-3f);
  p.DOPause();
  Advance(1);
  EXPECT_NEAR(vx(), 25, 1e-3f);
  EXPECT_FALSE(p.IsPlaying());
  p.SetTimeScale(1);
  p.DOPlay();
  Advance(0.5f - kDt);
  EXPECT_EQ(completes, 0);
  Frames(1);
  EXPECT_EQ(completes, 1) << "the last 5 units take 0.5 s at pace 1";
}

TEST_F(Visitor, CallsBeforeTheStartAreKept) {
  // The queue may pause a visitor in the very frame it was made.
  PathTween& p = Spawn();
  p.DOPause();
  p.SetTimeScale(2);
  Advance(1);
  EXPECT_NEAR(vx(), 0, 1e-4f);
  EXPECT_TRUE(p.tween().IsActive());
  p.DOPlay();
  Advance(1);
  EXPECT_NEAR(vx(), 20, 1e-3f);
}

TEST_F(Visitor, WithoutAutoPlayWaitsForDOPlay) {
  autoPlay = false;
  PathTween& p = Spawn();
  Advance(1);
  EXPECT_NEAR(vx(), 0, 1e-4f);
  p.DOPlay();
  Advance(1);
  EXPECT_NEAR(vx(), 10, 1e-3f);
}

TEST_F(Visitor, KillRestartAndReplayAfterTheEnd) {
  PathTween& p = Spawn();
  Advance(1);
  p.DOKill();
  Advance(1);
  EXPECT_NEAR(vx(), 10, 1e-3f);
  EXPECT_EQ(completes, 0);
  p.DOPlay();  // a killed walk stays killed
  Advance(0.5f);
  EXPECT_NEAR(vx(), 10, 1e-3f);

  p.DORestart();  // made anew from where it stands: 20 units in 3 s
  Advance(3);
  EXPECT_NEAR(vx(), 30, 1e-3f);
  EXPECT_EQ(completes, 1);

  p.DORestart();  // a finished walk is kept, so it can be replayed from its start
  EXPECT_NEAR(vx(), 10, 1e-3f);
  EXPECT_TRUE(p.IsPlaying());
}

TEST_F(Visitor, GoesWithItsObjectWithoutEvents) {
  Spawn();
  Advance(1);
  scene->Destroy(visitor.get());
  Advance(3);
  EXPECT_FALSE(visitor);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Visitor, PlayOnEnableFollowsTheObject) {
  PathTween& p = Spawn();
  p.playOnEnable = true;
  Advance(1);
  visitor->SetActive(false);
  Advance(1);
  EXPECT_NEAR(vx(), 10, 1e-3f);
  visitor->SetActive(true);
  Advance(1);
  EXPECT_NEAR(vx(), 20, 1e-3f);
}

}  // namespace
