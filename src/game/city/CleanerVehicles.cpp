// Choosing the vehicle of the tools level.
#include "game/city/CleanerVehicles.h"

#include "engine/core/GameObject.h"
#include "engine/present/Animator.h"
#include "game/city/CitysObjTools.h"
#include "game/economy/MainPanelController.h"

float CleanerVehicles::speed() const {
  return shown_ ? shown_->speed : lastSpeed_;
}

void CleanerVehicles::Refresh() {
  if (shown_) lastSpeed_ = shown_->speed;
  if (!tools) return;
  const int index = MainPanelController::Instance().m_iToolsLv() - 1;
  if (index == shownIndex_) return;
  shownIndex_ = index;
  const auto& anims = tools->PlayerAnim;
  shown_ = nullptr;
  for (std::size_t k = 0; k < anims.size(); ++k) {
    if (!anims[k]) continue;
    const bool on = static_cast<int>(k) == index;
    anims[k]->gameObject().SetActive(on);
    if (on) shown_ = anims[k];
  }
}
