// The unlock rule of a world button.
#include "game/panel/ChangsScenariosItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/economy/MainPanelController.h"

int ChangsScenariosItem::UnlockLevel(SecenesType world) {
  // The fourth world opens before the third: the third is the reward of the last level-up.
  switch (world) {
    case SecenesType::World_1:
      return 1;
    case SecenesType::World_2:
      return 15;
    case SecenesType::World_3:
      return 30;
    case SecenesType::World_4:
      return 25;
    case SecenesType::None:
      break;
  }
  return 0;
}

void ChangsScenariosItem::RefreshUIState() {
  const int level = UnlockLevel(scenesType);
  if (level == 0) return;
  auto* button = GetComponent<engine::Button>();
  const bool unlocked = scenesType == SecenesType::World_1 ||
                        MainPanelController::Instance().m_iCurrentLevelUp() >= level;
  if (!unlocked && LockTextLv) LockTextLv->text = "Lv." + std::to_string(level);
  for (engine::GameObject* lock : LockObj) {
    if (lock) lock->SetActive(!unlocked);
  }
  if (button) button->interactable = unlocked;
}
