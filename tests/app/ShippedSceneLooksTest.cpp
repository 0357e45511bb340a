// The game's own scene as the front end sees it: the park's water and its stage flags are
// declared as such, so the renderer draws them so, and the music follows the player's sound
// setting through the scene's front-end feed.
#include <gtest/gtest.h>

#include "app/DrawList.h"
#include "app/DrawListBuilder.h"
#include "app/FontAtlas.h"
#include "app/ViewCamera.h"
#include "engine/present/FrontEndFeed.h"
#include "support/GameFixture.h"

namespace {

class ShippedSceneLooks : public testsupport::GameFixture {
 protected:
  ShippedSceneLooks() : GameFixture(false) {}
  void StartAndDraw() {
    session->Start();
    Advance(0.5f);
    app::FontAtlas font(app::FontAtlas::DefaultFontPath());
    app::DrawListBuilder builder(font);
    const auto camera = app::ViewCamera::FromScene(session->scene(), 1280.0f / 720);
    builder.Build(session->scene(), camera, {1280, 720}, list);
  }
  std::size_t Instances(app::MeshPass pass) const {
    std::size_t n = 0;
    for (const auto& shape : list.passes[static_cast<std::size_t>(pass)]) n += shape.size();
    return n;
  }
  app::DrawList list;
};

TEST_F(ShippedSceneLooks, TheParkHasWaterAndAnUnlockedStageShowsACloth) {
  store().SetInt("CurrentLv", 5);  // stage 2 within reach: its flag is up
  StartAndDraw();
  EXPECT_FALSE(list.backdrop) << "the park's own water stands in for the renderer's sea";
  EXPECT_GE(Instances(app::MeshPass::Water), 2u) << "the lake and stage 1's pool";
  EXPECT_EQ(Instances(app::MeshPass::Flag), 1u);
}

TEST_F(ShippedSceneLooks, TheMusicFollowsTheSoundSetting) {
  for (const char* setting : {"on", "off"}) {
    store().SetString("IsAudioOnOff", setting);
    StartAndDraw();
    const auto* feed = session->scene().FindSystem<engine::FrontEndFeed>();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->MusicVolume() > 0, std::string(setting) == "on") << setting;
    session->Quit();
  }
}

}  // namespace
