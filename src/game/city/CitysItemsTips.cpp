// The status tips of a block.
#include "game/city/CitysItemsTips.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "game/city/CitysObjTools.h"
#include "game/frame/SaveKeys.h"
#include "game/rewards/SpeedRewardController.h"

namespace {
// Keeps a block's signs in step with the shared queue of open tip ids. Opening and closing a tip
// edit the queue, and RefreshPos then gives each queued sign the slot of its place. Without a live
// CitysObjTools there is no queue, and the signs are hidden.
std::vector<int>* Queue() {
  return CitysObjTools::Instances ? &CitysObjTools::Instances->ItemsTipsQueue : nullptr;
}

// The current world's minute-reward time left, as the minute reward keeps it.
float MinuteRewardTimeLeft() {
  return engine::Services::Save().GetFloat(SaveKeys::World(SaveKeys::MinuteRewardPrefix), 0);
}
}  // namespace

engine::Vector3 CitysItemsTips::SlotPosition(std::size_t place) {
  return place < std::size(kSlots) ? kSlots[place] : engine::Vector3(0, 0, 0);
}

void CitysItemsTips::OnEnable() {
  if (SpeedRewardController::MaxSpeedTag) {
    OpenItemsTips(kSpeedTip);
  } else {
    CloseItemsTips(kSpeedTip);
  }
}

void CitysItemsTips::Start() {
  // Hides the signs first, because RefreshPos switches nothing off while the queue holds an id; it
  // only shows the queued ones again.
  for (const ItemsTipsType& tip : ItemsTips) {
    if (tip.Tips) tip.Tips->SetActive(false);
  }
  RefreshPos();
  if (MinuteRewardTimeLeft() > 0) OpenItemsTips(kMinuteTip);
}

void CitysItemsTips::OpenItemsTips(int id) {
  if (id < 1 || id > static_cast<int>(ItemsTips.size())) return;
  // Closing first takes out the old entry, so the id moves to the end instead of being listed
  // twice: opening 1 on [1, 2] gives [2, 1], and tip 2 moves up to the first slot.
  CloseItemsTips(id);
  if (std::vector<int>* queue = Queue()) queue->push_back(id);
  RefreshPos();
}

void CitysItemsTips::CloseItemsTips(int id) {
  // Ids count from 1 and the list from 0, so this check must come before the id - 1 lookup.
  if (id < 1 || id > static_cast<int>(ItemsTips.size())) return;
  if (const auto& visual = ItemsTips[static_cast<std::size_t>(id - 1)].Tips) {
    // The sign is hidden here because RefreshPos leaves an unqueued sign as it is while other tips
    // are open.
    visual->SetActive(false);
  }
  if (std::vector<int>* queue = Queue()) {
    auto it = std::find(queue->begin(), queue->end(), id);
    if (it != queue->end()) queue->erase(it);
  }
  RefreshPos();
}

void CitysItemsTips::RefreshPos() {
  const std::vector<int>* queue = Queue();
  for (const ItemsTipsType& tip : ItemsTips) {
    if (!tip.Tips) continue;
    if (!queue || queue->empty()) {
      tip.Tips->SetActive(false);
      continue;
    }
    for (std::size_t k = 0; k < queue->size(); ++k) {
      if ((*queue)[k] != tip.Id) continue;
      tip.Tips->SetActive(true);
      tip.Tips->transform().SetLocalPosition(SlotPosition(k));
    }
  }
}
