// Refs, the static registry, the random generator, dates and the input edges.
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "support/SceneFixture.h"

namespace {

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
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(DateTime, FormatParseAndSpans) {
  auto t = engine::DateTime::FromParts(2019, 3, 7, 18, 5, 9);
  EXPECT_EQ(t.ToString(), "2019-03-07 18:05:09");
  EXPECT_EQ(engine::DateTime::Parse("2019-03-07 18:05:09"), t);
  EXPECT_EQ(engine::DateTime::Parse("2019/3/7 18:05:09"), t);
  EXPECT_EQ(engine::DateTime::Parse("2019-03-07T18:05:09.250"), t);
  EXPECT_EQ(engine::DateTime::Parse("2019-03-07")->ToString(), "2019-03-07 00:00:00");
  for (const char* bad :
       {"", "yesterday", "2019-13-01 00:00:00", "2019-02-30", "2019-03-07 25:00"}) {
    EXPECT_FALSE(engine::DateTime::Parse(bad)) << bad;
  }
  EXPECT_EQ(engine::DateTime::FromUnixMillis(0).ToString(), "1970-01-01 00:00:00");
  EXPECT_EQ(engine::DateTime::FromUnixMillis(0).ticks, 621355968000000000LL);
  engine::TimeSpan span{(26 * 3600 + 5 * 60) * engine::TimeSpan::kTicksPerSecond};
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 5);
}

class InputEdges : public testsupport::SceneFixture {};

TEST_F(InputEdges, EdgesLastOneFrame) {
  scene->input().PressPointer({10, 20});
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
