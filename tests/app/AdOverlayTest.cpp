// The ad overlay: drawn while an ad shows, and its close button closes the ad early.
#include <gtest/gtest.h>

#include "app/AdOverlay.h"
#include "app/FontAtlas.h"
#include "app/SpriteBuffer.h"
#include "engine/platform/SimulatedAdService.h"

namespace {

const app::FontAtlas& Font() {
  static app::FontAtlas font(app::FontAtlas::DefaultFontPath());
  return font;
}

class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() {
    engine::AdServiceConfig config;
    config.kinds = engine::AdKinds::RewardedVideo;
    ads.Initialize(config);
    ads.Tick(ads.settings().loadSeconds + 0.1f);  // a video loads
  }
  engine::SimulatedAdService ads;
  app::AdOverlay overlay{Font()};
  app::SpriteBuffer out;
  const engine::Vector2 screen{1280, 720};
};

TEST_F(AdOverlayTest, NothingIsDrawnWhileNoAdShows) {
  EXPECT_FALSE(app::AdOverlay::Showing(ads));
  overlay.Paint(ads, screen, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(AdOverlayTest, AShowingVideoCoversTheScreen) {
  ASSERT_TRUE(ads.IsRewardedVideoReady());
  ASSERT_TRUE(ads.ShowRewardedVideo(std::nullopt, 0, 0, 0));
  overlay.Paint(ads, screen, out);
  ASSERT_FALSE(out.empty());
  // The first quad is the cover over the whole screen.
  const auto& v = out.vertices();
  EXPECT_FLOAT_EQ(v[0].x, 0);
  EXPECT_FLOAT_EQ(v[0].y, 0);
  EXPECT_FLOAT_EQ(v[2].x, 1280);
  EXPECT_FLOAT_EQ(v[2].y, 720);
}

TEST_F(AdOverlayTest, TheCloseButtonClosesTheVideoEarly) {
  ASSERT_TRUE(ads.ShowRewardedVideo(std::nullopt, 0, 0, 0));
  engine::Vector2 centre = app::AdOverlay::CloseButton(screen).center();
  EXPECT_FALSE(overlay.Tap(ads, {10, 10}, screen));  // the dark cover does nothing
  EXPECT_TRUE(overlay.Tap(ads, centre, screen));
  ads.Tick(1);
  EXPECT_FALSE(ads.adShowing());
}

}  // namespace
