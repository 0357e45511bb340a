// The synthesised effects: every one the scene names exists, is short, audible and in range,
// and comes out the same every time.
#include <gtest/gtest.h>

#include <cmath>

#include "app/SoundEffects.h"

namespace {

TEST(SoundEffects, EachEffectIsShortAudibleAndInRange) {
  const app::SoundEffects fx(22050);
  for (std::string_view name :
       {"coin", "purchase", "build", "levelup", "splash", "ufo", "tap", "denied", "burst"}) {
    SCOPED_TRACE(std::string(name));
    const std::vector<float>* clip = fx.Find(name);
    ASSERT_NE(clip, nullptr);
    const double seconds = static_cast<double>(clip->size()) / fx.sampleRate();
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 2.5) << "an effect, not a tune";
    float peak = 0;
    for (float v : *clip) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.2f);
  }
  EXPECT_EQ(fx.Find("park_theme"), nullptr) << "the music is the music loop's";
  EXPECT_EQ(app::SoundEffects(22050).Find("splash")->at(1000), fx.Find("splash")->at(1000));
}

}  // namespace
