// Refs, the static registry, the random generator and the input edges.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "support/SceneFixture.h"

namespace {

// Checks small engine basics: statics registered for a reset go back when a scene is built, equal
// seeds give equal numbers, and input edges are seen until the next tick. The flag is global
// because the reset has to reach it from outside the test.
int g_flag = 0;
ENGINE_STATIC_RESET(BasicsTest_flag, [] { g_flag = 0; });

TEST(StaticRegistry, SceneLoadResetsRegisteredStatics) {
  g_flag = 7;
  engine::Scene scene;
  EXPECT_EQ(g_flag, 0);
}

TEST(Random, SameSeedSameSequenceAndRanges) {
  engine::Rng a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
  engine::Rng r(7);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4) << "upper bound excluded";
    sawMin |= v == 1;
    float f = r.Range(1.0f, 2.5f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_TRUE(sawMin);
  // An empty range gives back its bound, although the upper bound of whole numbers is otherwise
  // excluded.
  EXPECT_EQ(r.Range(5, 5), 5);
}

class InputEdges : public testsupport::SceneFixture {};

TEST_F(InputEdges, EdgesLastOneFrame) {
  scene->input().PressPointer({10, 20});
  // The back key is read as Escape. Its edge ends with the tick, while the held pointer stays down
  // until released.
  scene->input().backKeyDown = true;
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  scene->Tick(kDt);
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  scene->input().ReleasePointer();
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  scene->Tick(kDt);
  EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
}

}  // namespace
