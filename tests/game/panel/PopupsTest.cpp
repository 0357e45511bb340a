// The settings and offline reward popups on the scene: the toggles with what they switch, and
// the offline reward paid once, the base amount or the video's larger one.
#include <gtest/gtest.h>

#include <string>

#include "PanelFixture.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "engine/present/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/SolimHelper.h"
#include "game/presentation/AudioController.h"
#include "game/presentation/FlyAniController.h"

namespace {

using paneltest::PanelFixture;

class SettingsTest : public PanelFixture {
 protected:
  std::string Look(const char* toggle) {
    return Obj(toggle).GetComponent<engine::Image>()->material.name;
  }
  bool AudioOn() { return AudioController::Instances->MainSource->enabled(); }
  std::int64_t Vibrations() { return session->javaBridge().vibrationCount(); }
};

TEST_F(SettingsTest, TheSoundToggleSavesShowsAndSwitchesTheAudio) {
  ASSERT_TRUE(Tap("SettingBtn"));
  EXPECT_EQ(Look("AudioToggle"), "");
  ASSERT_TRUE(Tap("AudioToggle"));
  EXPECT_EQ(store().GetString("IsAudioOnOff", ""), "off");
  EXPECT_EQ(Look("AudioToggle"), "NoColor");
  EXPECT_FALSE(AudioOn());
  ASSERT_TRUE(Tap("AudioToggle"));
  EXPECT_EQ(store().GetString("IsAudioOnOff", ""), "on");
  EXPECT_EQ(Look("AudioToggle"), "");
  EXPECT_TRUE(AudioOn());
}

TEST_F(SettingsTest, TheVibrationSettingStopsTheBoostsPulseAndThePopupMirrorsIt) {
  panel().AllCarsSpeedOpen();
  EXPECT_EQ(Vibrations(), 1);
  ASSERT_TRUE(Tap("SettingBtn"));
  ASSERT_TRUE(Tap("VibrationToggle"));
  EXPECT_EQ(store().GetString("IsVibrationOnOff", ""), "off");
  panel().AllCarsSpeedOpen();
  EXPECT_EQ(Vibrations(), 1);

  // Saved elsewhere while the popup is closed: it shows the saved value when it opens again.
  ASSERT_TRUE(Tap("SettingPopup", "Close"));
  store().SetString("IsVibrationOnOff", "on");
  store().SetString("IsAudioOnOff", "off");
  ASSERT_TRUE(Tap("SettingBtn"));
  EXPECT_EQ(Look("VibrationToggle"), "");
  EXPECT_EQ(Look("AudioToggle"), "NoColor");
}

class OfflineRewardTest : public PanelFixture {
 protected:
  // The player left `seconds` ago, and the game starts again.
  void ComeBackAfter(double seconds) {
    session->Quit();
    clock().Advance(seconds);
    session->Start();
    StartUp();
  }
  float Balance() { return store().GetFloat("currentCoins_World_1", 0); }
};

TEST_F(OfflineRewardTest, CollectingPaysTheBaseRewardOnceAndCloses) {
  store().SetFloat("currentCoins_World_1", 10);
  ComeBackAfter(2 * 3600 + 5);  // past the two-hour row: 10000 coins, 30000 with the video
  ASSERT_TRUE(Shown("OfflineRewaedPopup"));
  EXPECT_TRUE(MainPanelController::IsCurrentPanel);
  EXPECT_EQ(Obj("BasePirce").GetComponent<engine::Text>()->text, "+10.00M");

  const auto flights = FlyAniController::Instance().flightCount();
  auto* collect = Obj("CollectButton").GetComponent<engine::Button>();
  ASSERT_TRUE(session->scene().System<engine::UISystem>().Tap(*collect));
  EXPECT_FLOAT_EQ(Balance(), 10 + 10000);
  EXPECT_FALSE(Shown("OfflineRewaedPopup"));
  EXPECT_FALSE(MainPanelController::IsCurrentPanel);
  ASSERT_EQ(FlyAniController::Instance().flightCount(), flights + 1);
  EXPECT_EQ(FlyAniController::Instance().flightsShown().back().coinsAdded, 100);

  // Nothing pays again: the closed popup's buttons cannot be tapped and it hears no videos.
  EXPECT_FALSE(session->scene().System<engine::UISystem>().Tap(*collect));
  SolimHelper::WatchVedioCallBack.Raise(WatchVedioType::OfflineReward);
  EXPECT_FLOAT_EQ(Balance(), 10 + 10000);
}

TEST_F(OfflineRewardTest, AGrantedVideoPaysTheLargerRewardInstead) {
  ComeBackAfter(2 * 3600 + 5);
  ASSERT_TRUE(Shown("OfflineRewaedPopup"));
  SolimHelper::WatchVedioCallBack.Raise(WatchVedioType::ThreReward);  // not this popup's
  EXPECT_FLOAT_EQ(Balance(), 0);
  EXPECT_TRUE(Shown("OfflineRewaedPopup"));
  SolimHelper::WatchVedioCallBack.Raise(WatchVedioType::OfflineReward);
  EXPECT_FLOAT_EQ(Balance(), 30000) << "the larger reward, not the base one as well";
  EXPECT_FALSE(Shown("OfflineRewaedPopup"));
  EXPECT_EQ(FlyAniController::Instance().flightsShown().back().coinsAdded, 500);
}

TEST_F(OfflineRewardTest, TheBackKeyCollectsAndAShortAbsenceOpensNothing) {
  ComeBackAfter(61);
  ASSERT_TRUE(Shown("OfflineRewaedPopup"));
  Back();
  EXPECT_FLOAT_EQ(Balance(), 200) << "closing takes the base reward";
  EXPECT_FALSE(Shown("OfflineRewaedPopup"));
  EXPECT_FALSE(Shown("ExitPopup")) << "the press closed a popup; it opens nothing";

  ComeBackAfter(59);
  EXPECT_FALSE(Shown("OfflineRewaedPopup"));
  EXPECT_FALSE(MainPanelController::IsCurrentPanel);
}

}  // namespace
