// The game's main screen. It shows the level-up number and the level-up bar, offers the level-up
// (plain, with an interstitial, or through a rewarded video that pays more), opens and closes
// every popup of the game (venue stands, upgrade, world change, settings, exit and offline
// reward), carries the world-change entry points and the red-point hints on its buttons, turns
// the back key into the exit popup and saves the moment the player quits.
//
// The level-up: the bar shows the current world's progress coins against the experience the
// level-up needs; once it is full, and the level-up is below the top (30), the level-up button
// lights up. Its popup shows the plain reward; the plain level-up pays it, the video level-up
// pays the record's multiplied reward when the video is granted. Either way the bar empties,
// 100 coins fly to the counter, the number goes up by one and the park learns of it (new
// stages to build every five level-ups). The level-up number is one for all worlds; the coins
// and the bar belong to the current world.
//
// A level-up happens only from a full bar below the top: a stale video callback, or a second
// tap, finds the bar empty and does nothing.
//
// The game enters the first world every time the panel starts, whatever world was saved last.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/SecenesType.h"
#include "game/platform/WatchVedioType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MainPanel : public engine::Component {
 public:
  // The multiple the video level-up pays by (the record's LvRewardTimes); any value above 1
  // asks for the video.
  static constexpr int kVideoMultiple = 3;
  // Coins flown to the counter by a level-up.
  static constexpr int kLevelUpFlight = 100;
  // The level-up that opens the second world, and the balance a red point on the venue button
  // waits for.
  static constexpr int kSecondWorldLevel = 15;
  static constexpr float kRedPointCoins = 100;

  // The live panel, set on creation.
  static MainPanel* Instance;

  // Scene settings.
  engine::GameObject* Root = nullptr;  // the container of the upgrade buttons
  engine::Ref<engine::Text> Lv;
  engine::Ref<engine::Text> processText;
  engine::Ref<engine::Image> processImg;
  engine::Transform* CoinsAnimPoint = nullptr;  // where reward coin flights start
  engine::Ref<engine::Text> LvBaseCoins;        // the reward shown in the upgrade popup
  // Child 1 of LvUpButton is its highlight; child 1 of the two others is a red point.
  engine::Ref<engine::Button> LvUpButton;
  engine::Ref<engine::Button> ChangeScenarBtn;
  engine::Ref<engine::Button> OrnamentalBtn;
  engine::GameObject* venueStandsPopUp = nullptr;
  engine::GameObject* UpgradePopup = nullptr;
  engine::GameObject* ChangeScenar = nullptr;
  engine::GameObject* SettingPopup = nullptr;
  engine::GameObject* ExitPopup = nullptr;
  engine::GameObject* OfflineRewaedPopup = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Initialises every upgrade button under Root (at every world switch).
  void InitMainPanel();
  // The bar, its text and the level-up button, from the progress.
  void RefreshProgress();
  // min(progress coins / experience of the current level-up, 1); a level-up needing no
  // experience reads as full.
  float m_getPercent();

  // The upgrade popup's level-up buttons: 1 plain, above 1 through a rewarded video.
  void LvUpClicks(int multiple);
  // The level-up itself, paying the plain reward for a multiple below 2 and the multiplied one
  // otherwise; nothing unless the bar is full and the level-up below the top.
  void LvUpPercentCall(int _multiple);
  void OnVedioCallBack(WatchVedioType vedioType);

  // The city's tap boost.
  void AllCarsSpeedOpen();

  // The world change, to World_1 .. World_4.
  void ChangeWord_1();
  void ChangeWord_2();
  void ChangeWord_3();
  void ChangeWord_4();

  void OpenVenueStandsPopUp();
  void CloseVenueStandsPopUp();
  void OpenUpgradePopup();
  void CloseUpgradePopup();
  void OpenChangeScenariosPopup();
  void CloseChangeScenariosPopup();
  void OpenSettingPopup();
  void CloseSettingPopup();
  void OpenExitPopup();
  void CloseExitPopup();
  void OpenOfflineRewaedPopup();
  void CloseOfflineRewaedPopup();

  void OnRequestAd();
  void OnPlayAd();

  // For an ornament kind 1 .. 4: shows the venue button's red point and answers true while the
  // balance has 100 coins to spare, hides it and answers false otherwise. Any other kind
  // answers false and changes nothing.
  bool DetectionRedPoints(int ornamental);

  // Asks the platform to quit, then saves the moment the player left.
  void QuitGame();

 private:
  void ChangeWord(SecenesType world);
  void Show(engine::GameObject* popup, bool open);
  void StopListening();

  engine::Multicast<WatchVedioType>::Handle listener_ = 0;
  // What the progress label shows now.
  int shownPercent_ = -1;
  float shownOutOf_ = -1;
};
