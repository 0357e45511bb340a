// Shakes, value tweens and fades: a shake hands its object back where it found it and repeats
// with the seed; values and fades reach their end exactly and die with a linked object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/TweenFixture.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Color;
using engine::Tween;
using engine::Vector3;

enum class Shaken { Position, Rotation, Scale };

struct ShakeCase {
  const char* name;
  Shaken what;
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
  *os << c.name;
}

const ShakeCase kShakes[] = {
    {"Position", Shaken::Position}, {"Rotation", Shaken::Rotation}, {"Scale", Shaken::Scale}};

class Shake : public tweentest::TweenFixture, public ::testing::WithParamInterface<ShakeCase> {
 protected:
  Shake() { Rest(); }
  void Rest() {
    mover->transform().SetLocalPosition({1, 2, 3});
    mover->transform().SetLocalEulerAngles({0, 30, 0});
    mover->transform().SetLocalScale({2, 2, 2});
  }
  // A price label's shake: strength (1, 1, 0) (or degrees for rotation), 10 kicks a second.
  Tween Start() {
    engine::Transform& t = mover->transform();
    const Vector3 strength =
        GetParam().what == Shaken::Rotation ? Vector3(20, 20, 0) : Vector3(1, 1, 0);
    switch (GetParam().what) {
      case Shaken::Position:
        return tweens().ShakePosition(t, 1, strength);
      case Shaken::Rotation:
        return tweens().ShakeRotation(t, 1, strength);
      case Shaken::Scale:
        return tweens().ShakeScale(t, 1, strength);
    }
    return {};
  }
  // Distance from the resting placement, in units or degrees.
  float Away() const {
    const engine::Transform& t = mover->transform();
    switch (GetParam().what) {
      case Shaken::Position:
        return glm::length(t.localPosition() - Vector3(1, 2, 3));
      case Shaken::Rotation:
        return engine::math::Angle(t.localRotation(), engine::math::Euler(0, 30, 0));
      case Shaken::Scale:
        return glm::length(t.localScale() - Vector3(2, 2, 2));
    }
    return 0;
  }
  std::vector<float> Record() {
    std::vector<float> out;
    for (int i = 0; i < 70; ++i) {
      Frames(1);
      out.push_back(Away());
    }
    return out;
  }
};

TEST_P(Shake, MovesAndEndsWhereItStarted) {
  Start();
  float most = 0;
  for (int i = 0; i < 59; ++i) {
    Frames(1);
    most = std::max(most, Away());
    if (GetParam().what == Shaken::Position) {
      EXPECT_NEAR(mover->transform().localPosition().z, 3, 1e-5f) << "z has no strength";
    }
  }
  EXPECT_GT(most, GetParam().what == Shaken::Rotation ? 2.0f : 0.1f);
  EXPECT_LT(most, GetParam().what == Shaken::Rotation ? 30.0f : 1.5f);
  Frames(1);
  EXPECT_NEAR(Away(), 0, 1e-3f);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_P(Shake, StoppedMidwayAtItsFinalStateIsBackAtRest) {
  // Stopping a shake: detach its completion action and end it at its final state.
  Tween t = Start();
  t.OnComplete([] { ADD_FAILURE() << "detached"; });
  Advance(0.33f);
  ASSERT_GT(Away(), 1e-3f);
  t.OnComplete(nullptr);
  t.Kill(true);
  EXPECT_NEAR(Away(), 0, 1e-3f);
}

TEST_P(Shake, RepeatsWithTheSameSeed) {
  Start();
  std::vector<float> first = Record();
  engine::Random::InitState(12345);
  Rest();  // the first shake ends at rest only up to rounding
  Start();
  EXPECT_EQ(Record(), first);
}

INSTANTIATE_TEST_SUITE_P(Tweens, Shake, ::testing::ValuesIn(kShakes),
                         [](const auto& info) { return std::string(info.param.name); });

using Values = tweentest::TweenFixture;

TEST_F(Values, CountsToTheExactEndWithTheDefaultEase) {
  // A coin counter counting up over 1 s.
  std::vector<float> seen;
  tweens().Value(10, 250, 1, [&](float v) { seen.push_back(v); });
  Advance(1.5f);
  ASSERT_EQ(seen.size(), 60u);
  EXPECT_EQ(seen.back(), 250);
  EXPECT_GT(seen.front(), 10);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // OutQuad: three quarters of the way at half time.
  EXPECT_NEAR(seen[29], 10 + 240 * 0.75f, 0.5f);
}

TEST_F(Values, FloatReadsItsStartWhenItStarts) {
  float fill = 1;
  tweens()
      .Float([&] { return fill; }, [&](float v) { fill = v; }, 0, 1)
      .SetEase(engine::Ease::Linear)
      .SetDelay(0.5f);
  Advance(0.25f);
  fill = 0.5f;  // changed during the delay: the drain starts from here
  Advance(0.75f);
  EXPECT_NEAR(fill, 0.25f, 1e-3f);
  Advance(0.5f);
  EXPECT_EQ(fill, 0);
}

TEST_F(Values, FadeChangesOnlyTheAlpha) {
  Color c{1, 0, 0, 1};
  tweens()
      .Fade([&] { return c; }, [&](const Color& v) { c = v; }, 0, 1)
      .SetEase(engine::Ease::Linear);
  Advance(0.5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  c.g = 0.5f;  // a tint set by someone else meanwhile stays
  Advance(0.5f);
  EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
}

TEST_F(Values, ALinkedValueDiesWithItsObject) {
  int updates = 0, completes = 0;
  tweens().Value(0, 1, 1, [&](float) { ++updates; }).SetLink(*mover).OnComplete([&] {
    ++completes;
  });
  Advance(0.5f);
  scene->Destroy(mover.get());
  const int before = updates;
  Advance(1);
  EXPECT_LE(updates, before + 1);  // the frame of the destruction still steps it
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

}  // namespace
