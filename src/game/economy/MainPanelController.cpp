// Upgrade levels, level-up number, caps and the offline-reward check.
#include "game/economy/MainPanelController.h"

#include <memory>
#include <string>

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SavedRange.h"
#include "game/frame/TimerSpans.h"
#include "game/tables/DataController.h"

namespace {
std::unique_ptr<MainPanelController> g_instance;

// The highest upgrade level a write may start from. It is its own number on purpose, not
// m_iCurrentMaxLevel: the guard keeps the stored level inside the tables whatever the cap says.
constexpr int kUpgradeWriteLimit = 20;

// A saved level, held to the levels its table has (SaveKeyRanges): a level outside them would
// stop every lookup of the game at that level. Before the tables are loaded nothing looks a
// record up, so a level is then only held to its lower end.
int ReadLevel(const std::string& key) {
  return SavedRange::ReadInt(key, DataController::Instance().SavedLevels());
}
}  // namespace

bool MainPanelController::IsCurrentPanel = false;
std::function<void()> MainPanelController::OpenOfflineRewaedPopup;

ENGINE_STATIC_RESET(MainPanelController_Instance, [] {
  g_instance.reset();
  MainPanelController::IsCurrentPanel = false;
  MainPanelController::OpenOfflineRewaedPopup = nullptr;
});

MainPanelController& MainPanelController::Instance() {
  if (!g_instance) g_instance = std::make_unique<MainPanelController>();
  return *g_instance;
}

int MainPanelController::m_iCurrentLevelUp() {
  m_icurrentlevelup = ReadLevel(key);
  return m_icurrentlevelup;
}

void MainPanelController::Setm_iCurrentLevelUp(int value) {
  m_icurrentlevelup = value;
  engine::Services::Save().SetInt(key, value);
}

int MainPanelController::m_iToolsLv() {
  m_itoolslv = ReadLevel(SaveKeys::World(SaveKeys::ToolsLvPrefix));
  return m_itoolslv;
}

void MainPanelController::Setm_iToolsLv(int value) {
  GuardedLevelWrite(m_itoolslv, SaveKeys::ToolsLvPrefix, value);
}

int MainPanelController::m_iSpeedLv() {
  m_ispeedlv = ReadLevel(SaveKeys::World(SaveKeys::SpeedLvPrefix));
  return m_ispeedlv;
}

void MainPanelController::Setm_iSpeedLv(int value) {
  GuardedLevelWrite(m_ispeedlv, SaveKeys::SpeedLvPrefix, value);
}

int MainPanelController::m_iGarbagelv() {
  m_igarbagelv = ReadLevel(SaveKeys::World(SaveKeys::GarbageLvPrefix));
  return m_igarbagelv;
}

void MainPanelController::Setm_iGarbagelv(int value) {
  GuardedLevelWrite(m_igarbagelv, SaveKeys::GarbageLvPrefix, value);
}

void MainPanelController::GuardedLevelWrite(int& cache, const char* prefix, int value) {
  if (cache >= kUpgradeWriteLimit) return;
  cache = value;
  engine::Services::Save().SetInt(SaveKeys::World(prefix), value);
}

void MainPanelController::Init() {
  OfflineRewaedChecked();
}

void MainPanelController::OfflineRewaedChecked() {
  TimerSpans& spans = TimerSpans::Instances();
  engine::DateTime left = spans.GetDateTime(SaveKeys::OfflineRewardDataTime);
  double away = spans.TimerDuration(left).TotalSeconds();

  // Every row is looked at, in id order, and the last one passed wins: with thresholds rising by
  // id that is the longest absence step the player has earned.
  const auto& rows = DataController::Instance().OfflineRewardDataList;
  bool chosen = false;
  for (int id = 1; id <= rows.Count(); ++id) {
    const OfflineRewardData& row = rows.at(id);
    if (away > row.Timer) {
      m_iofflinerewaed = row;
      chosen = true;
    }
  }
  if (!chosen) return;
  if (OpenOfflineRewaedPopup) OpenOfflineRewaedPopup();
}
