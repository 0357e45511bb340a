// The main panel: the level-up bar and button, the popups, the world change, the back key and
// the quit.
#include "game/panel/MainPanel.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "engine/present/Animator.h"
#include "game/city/CitysOrnamentlsManager.h"
#include "game/city/CitysTimeCountDown.h"
#include "game/economy/CoinsController.h"
#include "game/economy/ItemButton.h"
#include "game/economy/MainPanelController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/TimerSpans.h"
#include "game/panel/BackButton.h"
#include "game/panel/ChangeScenariosWin.h"
#include "game/panel/ScenesController.h"
#include "game/platform/SDKConstant.h"
#include "game/platform/SolimHelper.h"
#include "game/presentation/FlyAniController.h"
#include "game/presentation/HapticFeedbackController.h"
#include "game/tables/DataController.h"
#include "game/waterpark/WaterParkWordManager.h"

// Drives the main screen from state held elsewhere: the coins in CoinsController, the level-up
// number in MainPanelController. Update polls both through RefreshProgress, so the bar and button
// follow changes without being told. A level-up request reaches LvUpPercentCall either straight
// from LvUpClicks or later through the video callback and OnVedioCallBack, and the conditions are
// checked again there. The popup methods share the flag MainPanelController::IsCurrentPanel, which
// Update reads before it lets the back key open the exit popup.
MainPanel* MainPanel::Instance = nullptr;
ENGINE_STATIC_RESET(MainPanel_Instance, [] { MainPanel::Instance = nullptr; });

namespace {

// The child that carries a button's highlight or red point.
constexpr int kMarkChild = 1;

engine::GameObject* Mark(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.get();
  // The mark is at index 1, so the button needs at least two children; with fewer there is no mark
  // and ShowMark does nothing.
  if (!b || b->transform().childCount() <= kMarkChild) return nullptr;
  return &b->transform().GetChild(kMarkChild)->gameObject();
}

void ShowMark(const engine::Ref<engine::Button>& button, bool show) {
  if (engine::GameObject* m = Mark(button)) m->SetActive(show);
}

// A float the way the platform writes one by default: the shortest text that reads back.
std::string FloatText(float v) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the string is built from the range buf to p.
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

void Event(const std::string& name) {
  SolimHelper::Solim_EventStatistics(name);
}

// The record follows the level-up number at the moment of the call, so a reference fetched before
// the number changes still describes the old level-up.
const LevelUpData& CurrentRecord() {
  return DataController::Instance().levelUpDatas.at(
      MainPanelController::Instance().m_iCurrentLevelUp());
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void MainPanel::Awake() {
  Instance = this;
  // The offline check runs in the start-up sequence, after every creation step: the popup it
  // opens is ours.
  MainPanelController::OpenOfflineRewaedPopup = [self = engine::Ref<MainPanel>(this)] {
    // The hook is static and may be called late, so the panel is reached through a Ref that is
    // tested first, not through a bare this.
    if (self) self->OpenOfflineRewaedPopup();
  };
}

void MainPanel::Start() {
  if (Lv) Lv->text = "LV." + std::to_string(MainPanelController::Instance().m_iCurrentLevelUp());
  // ChangeWord passes over a window whose Instance is still null. ChangeScenariosWin sets its own
  // in Awake, so calling this from our Awake could leave its buttons unmarked.
  ChangeWord_1();
}

void MainPanel::OnEnable() {
  // A handle of 0 means not listening. Adding a second listener would lose the first handle and
  // run OnVedioCallBack twice for each video.
  if (listener_ == 0) {
    listener_ = SolimHelper::WatchVedioCallBack.Add(
        [self = engine::Ref<MainPanel>(this)](WatchVedioType t) {
          if (self) self->OnVedioCallBack(t);
        });
  }
}

void MainPanel::OnDisable() {
  StopListening();
}

void MainPanel::OnDestroy() {
  // OnDisable may have done this already; StopListening zeroes the handle, so a second call does
  // nothing.
  StopListening();
  // A newer panel replaces both Instance and the offline hook in its Awake, so only the panel
  // still registered may clear them.
  if (Instance == this) {
    Instance = nullptr;
    MainPanelController::OpenOfflineRewaedPopup = nullptr;
  }
}

void MainPanel::StopListening() {
  if (listener_ != 0) SolimHelper::WatchVedioCallBack.Remove(listener_);
  listener_ = 0;
}

void MainPanel::Update() {
  RefreshProgress();
  // A press a back button has just used to close a popup is not also the exit popup's.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !MainPanelController::IsCurrentPanel &&
      !BackButton::TookBackPress()) {
    OpenExitPopup();
  }
}

// ---------------------------------------------------------------- progress and level-up

void MainPanel::InitMainPanel() {
  if (!Root) return;
  for (ItemButton* b : Root->GetComponentsInChildren<ItemButton>()) b->Init();
}

// The cap gives exactly 1, which is why the callers can compare with == 1: 250 coins of 200 make
// 1.25 and are cut to 1, while 199 of 200 stay at 0.995.
float MainPanel::m_getPercent() {
  const float experience = static_cast<float>(CurrentRecord().LvExperience);
  // fmin passes over a not-a-number operand: a level-up needing no experience reads as full.
  return std::fmin(CoinsController::Instance().TempCoins() / experience, 1.0f);
}

void MainPanel::RefreshProgress() {
  const float p = m_getPercent();
  if (processImg) processImg->SetFillAmount(p);
  MainPanelController& progression = MainPanelController::Instance();
  if (processText) {
    // Written only when it reads differently, so a steady frame makes no new text.
    const int shown = static_cast<int>(p * 100);
    const float outOf = progression.m_iProgressMaxNumber();
    // The percentage is cut, not rounded, so 0.995 reads as 99. The empty test fills a label that
    // has no text even though the numbers have not changed.
    if (shown != shownPercent_ || outOf != shownOutOf_ || processText->text.empty()) {
      shownPercent_ = shown;
      shownOutOf_ = outOf;
      processText->text = std::to_string(shown) + " / " + FloatText(outOf);
    }
  }
  const bool available = p == 1 && progression.m_ICurrentLevelUpMax() >
                                       static_cast<float>(progression.m_iCurrentLevelUp());
  engine::Button* button = LvUpButton.get();
  // The bar and its text are already up to date here, so a scene without the button still shows
  // progress.
  if (!button) return;
  if (auto* animator = button->GetComponent<engine::Animator>()) animator->SetEnabled(available);
  ShowMark(LvUpButton, available);
  // Runs after the animator is switched off, so that no scale left by it stays on a button that is
  // not available.
  if (!available) button->transform().SetLocalScale({1, 1, 1});
  button->interactable = available;
}

void MainPanel::LvUpClicks(int multiple) {
  if (multiple > 1) {
    // The reward comes with the video's callback, if the video is granted.
    SolimHelper::Solim_PlayVideoAD(WatchVedioType::ThreReward);
    // Nothing is paid on this path; the popup also stays open until OnVedioCallBack closes it.
    return;
  }
  Event(SDKConstant::INTERSTITIAL_LEVELUP);
  SolimHelper::Solim_PopAD();
  // The plain level-up follows at once and does not depend on any result of the interstitial.
  LvUpPercentCall(multiple);
}

void MainPanel::OnVedioCallBack(WatchVedioType vedioType) {
  // The callback carries other videos too, such as the MinuteReward one started by OnPlayAd; those
  // must not level up.
  if (vedioType != WatchVedioType::ThreReward) return;
  Event(SDKConstant::REWARDVIDEO_LEVELUP);
  // This may do nothing if the bar is no longer full, but the popup is closed and Solim_GetVideoAD
  // called all the same.
  LvUpPercentCall(kVideoMultiple);
  CloseUpgradePopup();
  SolimHelper::Solim_GetVideoAD();
}

void MainPanel::LvUpPercentCall(int _multiple) {
  if (m_getPercent() != 1) return;
  MainPanelController& progression = MainPanelController::Instance();
  const int level = progression.m_iCurrentLevelUp();
  // The top level-up has no level-up beyond it, whatever calls for one (a video granted late).
  if (static_cast<float>(level) >= progression.m_ICurrentLevelUpMax()) return;
  // The event at the end of this method names only the level-up reached, so number 1 would never
  // be sent. Going from 1 to 2 sends both.
  if (level == 1) Event(std::string(SDKConstant::LEVEL) + "1");

  CoinsController& coins = CoinsController::Instance();
  // Must be read before the number is raised below: the reward belongs to the level-up being
  // completed, so going from 5 to 6 pays record 5.
  const LevelUpData& record = CurrentRecord();
  coins.SetTempCoins(0);
  if (processImg) processImg->SetFillAmount(0);
  // The multiple only picks a field and is not multiplied in: 1 pays LvExpectedReward, 3 pays
  // LvRewardTimes as the table gives it.
  const std::int64_t amount = _multiple < 2 ? record.LvExpectedReward : record.LvRewardTimes;
  coins.IncreaseCoins(static_cast<float>(amount), true);
  const engine::Vector3 from = CoinsAnimPoint ? CoinsAnimPoint->position() : engine::Vector3{};
  // The count is how many coins fly, not what is paid; the balance was already raised above.
  FlyAniController::Instance().ShowCoinsAnim(from, kLevelUpFlight);

  const int next = level + 1;
  // The new number is stored before the label, the park and the statistics hear of it, so code
  // they call already reads the new level-up.
  progression.Setm_iCurrentLevelUp(next);
  if (Lv) Lv->text = "LV." + std::to_string(next);
  if (WaterParkWordManager::Instances) WaterParkWordManager::Instances->LvUpStateCallBack(next);
  Event(std::string(SDKConstant::LEVEL) + std::to_string(next));
  // Reaching 15 shows the red point, and any other level-up hides it: 14 to 15 turns it on, 15 to
  // 16 turns it off even if the world popup was not opened.
  ShowMark(ChangeScenarBtn, next == kSecondWorldLevel);
}

// ---------------------------------------------------------------- boosts

void MainPanel::AllCarsSpeedOpen() {
  // A key that was never saved counts as "on"; any saved text other than "on" means no vibration.
  if (engine::Services::Save().GetString(SaveKeys::IsVibrationOnOff, "on") == "on") {
    HapticFeedbackController::Instances().AndroidHapticFeedbacks(AndroidFeedbackType::Strong);
  }
  if (CitysTimeCountDown::Instances) {
    CitysTimeCountDown::Instances->StartCarsSpeedOpen(fireworksType::white);
  }
}

// ---------------------------------------------------------------- worlds

void MainPanel::ChangeWord(SecenesType world) {
  // The window is handed the world directly, so its colours do not depend on what is saved at this
  // point. Either part is skipped when its object is not there.
  if (ScenesController::Instance) ScenesController::Instance->ChangeScenarios(world);
  if (ChangeScenariosWin::Instance) ChangeScenariosWin::Instance->RefreshUIState(world);
}

void MainPanel::ChangeWord_1() {
  ChangeWord(SecenesType::World_1);
}
void MainPanel::ChangeWord_2() {
  ChangeWord(SecenesType::World_2);
}
void MainPanel::ChangeWord_3() {
  ChangeWord(SecenesType::World_3);
}
void MainPanel::ChangeWord_4() {
  ChangeWord(SecenesType::World_4);
}

// ---------------------------------------------------------------- popups

void MainPanel::Show(engine::GameObject* popup, bool open) {
  // One flag serves all popups: it holds what the last call did, not which popup is open.
  MainPanelController::IsCurrentPanel = open;
  if (popup) popup->SetActive(open);
}

void MainPanel::OpenVenueStandsPopUp() {
  Show(venueStandsPopUp, true);
  // Opening the popup answers the hint; the red point returns when DetectionRedPoints next finds
  // the balance high enough.
  ShowMark(OrnamentalBtn, false);
}

void MainPanel::CloseVenueStandsPopUp() {
  Show(venueStandsPopUp, false);
  // What was bought in the popup shows its effects now that the street is in view again, once.
  if (CitysOrnamentlsManager* ornaments = CitysOrnamentlsManager::Instances) {
    if (ornaments->OrnamentalPlayParticleEvent.HasListeners()) {
      // Raised first and cleared after, so effects queued during this visit do not play again at
      // the next close.
      ornaments->OrnamentalPlayParticleEvent.Raise();
      ornaments->OrnamentalPlayParticleEvent.Clear();
    }
  }
}

void MainPanel::OpenUpgradePopup() {
  // The caption is filled in before the popup shows, from the same record field that the plain
  // level-up pays.
  if (LvBaseCoins) {
    LvBaseCoins->text = "+" + CoinsController::GetCoinUnitNumber(
                                  static_cast<float>(CurrentRecord().LvExpectedReward));
  }
  Show(UpgradePopup, true);
}

void MainPanel::CloseUpgradePopup() {
  Show(UpgradePopup, false);
}

void MainPanel::OpenChangeScenariosPopup() {
  MainPanelController::IsCurrentPanel = true;
  ShowMark(ChangeScenarBtn, false);
  if (ChangeScenar) ChangeScenar->SetActive(true);
}

void MainPanel::CloseChangeScenariosPopup() {
  Show(ChangeScenar, false);
}

void MainPanel::OpenSettingPopup() {
  Show(SettingPopup, true);
}
void MainPanel::CloseSettingPopup() {
  Show(SettingPopup, false);
}
void MainPanel::OpenExitPopup() {
  Show(ExitPopup, true);
}
void MainPanel::CloseExitPopup() {
  Show(ExitPopup, false);
}
void MainPanel::OpenOfflineRewaedPopup() {
  Show(OfflineRewaedPopup, true);
}
void MainPanel::CloseOfflineRewaedPopup() {
  Show(OfflineRewaedPopup, false);
}

// ---------------------------------------------------------------- ads, hints, quit

void MainPanel::OnRequestAd() {
  SolimHelper::Solim_GetVideoAD();
}

void MainPanel::OnPlayAd() {
  // OnVedioCallBack ignores this type, so this panel pays nothing for it.
  SolimHelper::Solim_PlayVideoAD(WatchVedioType::MinuteReward);
}

bool MainPanel::DetectionRedPoints(int ornamental) {
  if (ornamental < 1 || ornamental > 4) return false;
  // Exactly 100 coins is enough: 100 - 100 is 0 and shows the point, 99 hides it. The kind is only
  // checked for its range; the threshold is the same for all four.
  const bool affordable = CoinsController::Instance().Coins() - kRedPointCoins >= 0;
  ShowMark(OrnamentalBtn, affordable);
  return affordable;
}

void MainPanel::QuitGame() {
  engine::Application::Quit();
  // Written in the text form that TimerSpans::GetDateTime parses back, so the time away can be
  // measured from it.
  TimerSpans::Instances().SaveDateTime(SaveKeys::OfflineRewardDataTime,
                                       engine::Services::GetClock().Now());
}
