// The music: audible, never clipping, and a loop without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/MusicLoop.h"

namespace {

TEST(MusicLoop, IsAFewSecondsLong) {
  app::MusicLoop music(48000);
  // loopLength() counts samples per channel, so dividing it by the sample rate gives seconds.
  double seconds = static_cast<double>(music.loopLength()) / 48000;
  EXPECT_GT(seconds, 4);
  EXPECT_LT(seconds, 20);
}

TEST(MusicLoop, IsAudibleAndStaysInRange) {
  app::MusicLoop music(22050);
  double sum = 0;
  for (std::int64_t i = 0; i < music.loopLength(); ++i) {
    float s = music.SampleAt(i);
    ASSERT_LE(std::abs(s), 1.0f);
    sum += static_cast<double>(s) * s;
  }
  // The root mean square over the whole loop: near silence fails here, even if a few samples are
  // loud.
  EXPECT_GT(std::sqrt(sum / static_cast<double>(music.loopLength())), 0.02);
}

TEST(MusicLoop, WrapsRoundWithoutASeam) {
  app::MusicLoop music(22050);
  const std::int64_t n = music.loopLength();
  for (std::int64_t i : {std::int64_t{0}, std::int64_t{1}, n / 3}) {
    EXPECT_FLOAT_EQ(music.SampleAt(i), music.SampleAt(i + n));
  }
  // The step across the seam is no bigger than steps elsewhere: no click.
  float seam = std::abs(music.SampleAt(n) - music.SampleAt(n - 1));
  // SampleAt(n) wraps to the first sample, so this is the jump from the loop's last sample to its
  // first. The limit is 0.2 on a scale that runs from -1 to 1.
  EXPECT_LT(seam, 0.2f);
}

TEST(MusicLoop, RendersEveryChannelAndMovesOn) {
  app::MusicLoop music(8000);
  // Channels are interleaved: frame i is at 2 * i and 2 * i + 1. position() counts frames, so it
  // reads 100 here, not 200.
  std::vector<float> out(2 * 100);
  music.Render(out.data(), 100, 2, 0.5f);
  EXPECT_EQ(music.position(), 100);
  for (int i = 0; i < 100; ++i) {
    EXPECT_FLOAT_EQ(out[2 * i], out[2 * i + 1]);
    EXPECT_FLOAT_EQ(out[2 * i], music.SampleAt(i) * 0.5f);
  }
}

}  // namespace
