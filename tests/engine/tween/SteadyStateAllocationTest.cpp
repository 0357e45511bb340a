// Stepping running tweens allocates nothing: every operator new of this test binary is counted
// (AllocationCounter), and a frame of hundreds of path walks, shakes and moves must not add to the
// count.
#include <gtest/gtest.h>

#include "engine/tween/TweenFixture.h"
#include "engine/tween/TweenSystem.h"
#include "support/AllocationCounter.h"

namespace {

using SteadyState = tweentest::TweenFixture;

TEST_F(SteadyState, SteppingAllocatesNothing) {
  const engine::Vector3 wp[] = {{5, 0, 0}, {5, 0, 5}, {0, 0, 9}, {-3, 1, 2}};
  int waypoints = 0;
  for (int i = 0; i < 300; ++i) {
    engine::GameObject& o = scene->CreateObject("walker");
    tweens()
        .Path(o.transform(), wp, 3, {.speedBased = true, .orientToPath = true})
        .SetLoops(-1, engine::LoopType::Yoyo)
        .OnWaypoint([&](int) { ++waypoints; });
    tweens().ShakeScale(o.transform(), 100).SetDelay(0.1f);
    tweens().Move(o.transform(), {1, 2, 3}, 0.05f);  // ends within the warm-up
  }
  Frames(10);  // warm-up: walks start, paths are built, the short moves finish and free up
  const long before = testsupport::AllocationCount();
  const int waypointsBefore = waypoints;
  Frames(120);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0);
  EXPECT_GT(waypoints, waypointsBefore) << "the walks did move";
}

}  // namespace
