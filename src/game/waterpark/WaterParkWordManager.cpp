// The water park's stages: discovery, state and flag queries, level-up flags and the build by
// tap.
#include "game/waterpark/WaterParkWordManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "game/economy/MainPanelController.h"
#include "game/presentation/HapticFeedbackController.h"
#include "game/waterpark/LVController.h"

// Awake gathers the stage roots into lvPark, and the later queries and changes walk that list,
// matching on each LVController's LV value. Queries answer from the first match, while state and
// flag changes go to every match. Start and the level-up callback turn a level into a range of
// stages to flag; a tap then takes the flag down and builds.
WaterParkWordManager* WaterParkWordManager::Instances = nullptr;
ENGINE_STATIC_RESET(WaterParkWordManager_Instances,
                    [] { WaterParkWordManager::Instances = nullptr; });

void WaterParkWordManager::Awake() {
  Instances = this;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& obj = child->gameObject();
    if (obj.name.find("LV") == std::string::npos) continue;
    if (!obj.GetComponent<LVController>()) {
      throw std::logic_error("WaterParkWordManager: the stage root \"" + obj.name +
                             "\" has no LVController; every child named with \"LV\" is a stage");
    }
    // Only roots that have an LVController get this far, so the loops below use the entries
    // without a null check.
    lvPark.push_back(&obj);
  }
}

void WaterParkWordManager::Start() {
  // Runs after every stage has loaded its saved state: flags on the unbuilt stages in reach.
  int reach = Reach(MainPanelController::Instance().m_iCurrentLevelUp());
  for (int i = 0; i <= reach; ++i) SetLvParkFlag(i, GetLvParkStates(i) == LVState::UnBuild);
}

void WaterParkWordManager::OnDestroy() {
  // Clears the pointer only if it is still this object, so a manager already replaced by a later
  // Awake does not wipe its successor.
  if (Instances == this) Instances = nullptr;
}

int WaterParkWordManager::Reach(int level) {
  if (level < 5 || level >= 30) return 0;
  // Integer division: level 12 gives 2, so callers flag stages 0, 1 and 2.
  return level / 5;
}

LVController* WaterParkWordManager::GetLvPark(LV lv) const {
  for (engine::GameObject* root : lvPark) {
    LVController* c = root->GetComponent<LVController>();
    if (c && c->LV == lv) return c;
  }
  return nullptr;
}

LVState WaterParkWordManager::GetLvParkStates(LV lv) const {
  LVController* c = GetLvPark(lv);
  return c ? c->LVState : LVState::UnBuild;
}

bool WaterParkWordManager::GetFlagStates(LV lv) const {
  LVController* c = GetLvPark(lv);
  return c && c->GetFlagState();
}

void WaterParkWordManager::SetLvParkStates(LV lv, LVState state) {
  for (engine::GameObject* root : lvPark) {
    LVController* c = root->GetComponent<LVController>();
    if (c && c->LV == lv) c->SetItemState(state);
  }
}

void WaterParkWordManager::SetLvParkFlag(LV lv, bool isOpen) {
  LVState state = GetLvParkStates(lv);
  // Lets callers walk the whole reach without sorting out built stages first.
  if (state == LVState::Build || state == LVState::Default) return;
  for (engine::GameObject* root : lvPark) {
    LVController* c = root->GetComponent<LVController>();
    if (c && c->LV == lv) c->SetStateFlag(isOpen);
  }
}

void WaterParkWordManager::LvUpStateCallBack(int currentLv) {
  int reach = Reach(currentLv);
  for (int i = 0; i <= reach; ++i) SetLvParkFlag(i, true);
}

void WaterParkWordManager::LvUpClickFlagCallBack(LV lv) {
  if (static_cast<int>(lv) > 5 || !GetFlagStates(lv) || GetLvParkStates(lv) != LVState::UnBuild) {
    return;
  }
  // The flag must go down before the state changes: SetLvParkFlag returns early on a stage in
  // state Build, which would leave the flag showing.
  SetLvParkFlag(lv, false);
  SetLvParkStates(lv, LVState::Build);
  // The build is always felt, whatever the vibration setting.
  HapticFeedbackController::Instances().AndroidHapticFeedbacks(AndroidFeedbackType::Strong);
}
