// Easing curves: each lands exactly on its ends, has its known middle, and a tween with it ends
// exactly on its target; the default is OutQuad.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenFixture.h"

namespace {

using engine::Ease;

struct EaseCase {
  Ease ease;
  float atHalf;  // the curve's value at t = 0.5
};

void PrintTo(const EaseCase& c, std::ostream* os) {
  *os << engine::EaseName(c.ease);
}

const EaseCase kEases[] = {
    {Ease::Linear, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InSine, 1 - std::sqrt(0.5f)},
    {Ease::OutSine, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.5f},
    {Ease::InExpo, 1.0f / 32},
    {Ease::OutExpo, 1 - 1.0f / 32},
    {Ease::InOutExpo, 0.5f},
    {Ease::InBack, -0.0876975f},
    {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},
    {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
    {Ease::Default, 0.75f},  // OutQuad
};

class Easing : public tweentest::TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easing, EndsExactAndKnownMiddle) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(engine::EaseValue(c.ease, 0), 0);
  EXPECT_EQ(engine::EaseValue(c.ease, 1), 1);
  EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
  // Out of range is clamped, so an overshooting step cannot run past the end.
  EXPECT_EQ(engine::EaseValue(c.ease, 1.5f), 1);
  EXPECT_EQ(engine::EaseValue(c.ease, -0.5f), 0);
}

TEST_P(Easing, ATweenLandsExactlyOnItsTarget) {
  mover->transform().SetPosition({0.3f, 1.7f, -4.1f});
  tweens().Move(mover->transform(), {7.3f, -2, 0.1f}, 0.7f).SetEase(GetParam().ease);
  Advance(0.35f);
  EXPECT_NEAR(x(), 0.3f + 7.0f * GetParam().atHalf, 0.05f) << "half way";
  Advance(0.4f);
  EXPECT_EQ(mover->transform().position(), engine::Vector3(7.3f, -2, 0.1f));
}

INSTANTIATE_TEST_SUITE_P(Tweens, Easing, ::testing::ValuesIn(kEases), [](const auto& info) {
  return std::string(engine::EaseName(info.param.ease));
});

TEST(EaseDefault, IsOutQuad) {
  for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
    EXPECT_EQ(engine::EaseValue(Ease::Default, t), engine::EaseValue(Ease::OutQuad, t));
  }
}

}  // namespace
