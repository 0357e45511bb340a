// Floating labels: every request is recorded; labels follow their anchor, rise with their speed
// and acceleration, fade, and are gone after their lifetime.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/present/HudText.h"
#include "support/SceneFixture.h"

namespace {

using engine::Color;
using engine::HudDirection;
using engine::HudText;
using engine::Vector3;

// Drives one HudText emitter in a fixture scene and reads back two separate lists: the record of
// what was asked for, and the labels now alive. Show adds to the record on each call here, but
// makes a label just while the emitter's object is active. Labels change as the scene ticks, so
// the checks depend on how many frames ran before them.
class HudTexts : public testsupport::SceneFixture {
 protected:
  HudTexts() {
    hud = scene->CreateObject("HUDRoot").AddComponent<HudText>();
    anchor = &scene->CreateObject("visitor");
    anchor->transform().SetPosition({5, 0, 0});
  }
  HudText* hud;
  engine::GameObject* anchor;
};

TEST_F(HudTexts, RecordsEveryLabelAskedFor) {
  const Color orange = Color::FromBytes(255, 165, 0);
  hud->Show("+24", &anchor->transform(), orange, 120, 1, 1, 1, HudDirection::Up);
  hud->Show("-3", nullptr, Color{0, 1, 0, 1}, 50, 2, 0, HudDirection::Down);
  ASSERT_EQ(hud->shown().size(), 2u);
  EXPECT_EQ(hud->shown()[0].text, "+24");
  EXPECT_EQ(hud->shown()[0].anchorName, "visitor");
  EXPECT_EQ(hud->shown()[0].color, orange);
  EXPECT_EQ(hud->shown()[0].size, 120);
  EXPECT_EQ(hud->shown()[1].direction, HudDirection::Down);
  EXPECT_EQ(hud->labels().size(), 2u);
  EXPECT_EQ(hud->labels()[1].position(), Vector3(0, 0, 0)) << "no anchor: on the emitter";

  // Switching the emitter off drops both live labels at once, with no tick in between; the record
  // stays and still grows from 2 to 3.
  hud->gameObject().SetActive(false);
  EXPECT_TRUE(hud->labels().empty());
  hud->Show("+1", nullptr, Color{}, 50, 1, 1, HudDirection::Up);
  EXPECT_EQ(hud->shownCount(), 3);
  EXPECT_TRUE(hud->labels().empty()) << "an inactive emitter records but shows nothing";
}

TEST_F(HudTexts, LabelsRiseFollowFadeAndExpire) {
  hud->lifetime = 1;
  hud->Show("+24", &anchor->transform(), Color{1, 1, 1, 0.8f}, 120, 1, 2, 0.5f, HudDirection::Up);
  Frames(30);
  ASSERT_EQ(hud->labels().size(), 1u);
  const engine::HudLabel& l = hud->labels()[0];
  // 1 unit/s plus (2 × 0.5) unit/s² over half a second.
  EXPECT_NEAR(l.offset, 0.5f + 0.5f * 1 * 0.25f, 1e-4);
  // Fading scales the alpha the label was given instead of starting from 1: 0.8 × (1 − 0.5) = 0.4.
  EXPECT_NEAR(l.color.a, 0.4f, 1e-3) << "half faded at half its life";

  // The label takes up its anchor's new place during a tick, so one must run before the check.
  anchor->transform().SetPosition({7, 1, 0});
  scene->Tick(kDt);
  EXPECT_NEAR(hud->labels()[0].position().x, 7, 1e-5) << "follows the anchor";
  scene->Destroy(anchor);
  Frames(2);
  EXPECT_NEAR(hud->labels()[0].anchorPosition.x, 7, 1e-5) << "keeps its place when it goes";
  // 30 + 1 + 2 + 28 = 61 frames, just past the 60 that make up the one-second lifetime.
  Frames(28);
  EXPECT_TRUE(hud->labels().empty());
  EXPECT_EQ(hud->shown().size(), 1u);
}

}  // namespace
