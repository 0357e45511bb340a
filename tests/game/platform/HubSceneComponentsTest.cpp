// The hub's scene helpers: the reward button that follows the video's readiness, and the audio
// controller's start by the sound setting.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "engine/ui/Button.h"
#include "game/platform/IsVedioReady.h"
#include "game/presentation/AudioController.h"

namespace {

class HubSceneComponents : public testsupport::HubFixture {};

TEST_F(HubSceneComponents, TheRewardButtonIsUsableExactlyWhileAVideoIsReady) {
  engine::Button* button;
  {
    engine::Scene::BuildScope build(*scene);
    engine::GameObject& obj = scene->CreateObject("VideoButton");
    button = obj.AddComponent<engine::Button>();
    obj.AddComponent<IsVedioReady>();
  }
  ads.videoReady = false;
  scene->Tick(kDt);
  EXPECT_FALSE(button->interactable);
  ads.videoReady = true;
  scene->Tick(kDt);
  EXPECT_TRUE(button->interactable);
  ads.asked.clear();
  scene->Tick(kDt);
  EXPECT_EQ(ads.asked, std::vector<std::string>{"IsRewardedVideoReady"}) << "asking is all";
}

TEST_F(HubSceneComponents, AudioStartsByTheSoundSetting) {
  EXPECT_EQ(AudioController::Instances, audio);
  EXPECT_TRUE(audioOn()) << "the setting defaults to on";
  store.SetString("IsAudioOnOff", "off");
  audio->Init();
  EXPECT_FALSE(audioOn());
  audio->OpenAudio();
  EXPECT_TRUE(audioOn());
  audio->CloseAudio();
  EXPECT_FALSE(audioOn());
  store.SetString("IsAudioOnOff", "on");
  audio->Init();
  EXPECT_TRUE(audioOn());
}

TEST_F(HubSceneComponents, AudioOffAtStartDisablesTheMainSource) {
  store.SetString("IsAudioOnOff", "off");
  scene.reset();  // the old scene goes first, as a real scene load does
  scene = std::make_unique<engine::Scene>();
  BuildHubScene();
  EXPECT_FALSE(audioOn());
}

}  // namespace
