// Showing the ornaments and playing their income effects.
#include "game/city/CitysOrnaments.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/present/ParticleSystem.h"
#include "game/city/CitysOrnamentlsManager.h"
#include "game/city/CitysOrnamentsIncome.h"
#include "game/economy/CoinsController.h"

namespace {
// Shows ornament objects according to their saved levels and queues income effects for later.
// Start subscribes to purchases and switches on what is already owned; each purchase then shows
// one more object and adds a call to the manager's OrnamentalPlayParticleEvent. When that event is
// raised, the calls play the effects of the kind in TempOrnamental. Disabling or destroying the
// display ends the listening.
constexpr float kIncomeTextCoins = 100;
}

int CitysOrnaments::LevelOf(Ornamental ornamental) {
  CitysOrnamentlsManager* m = CitysOrnamentlsManager::Instances;
  return m ? m->GetCurrentItemsLv(ornamental) : 0;
}

void CitysOrnaments::Start() {
  started_ = true;
  Listen();
  OrnamentsDetection();
}

void CitysOrnaments::OnEnable() {
  // The first time, Start subscribes; later enables pick the listening up again.
  if (started_) Listen();
}

void CitysOrnaments::Listen() {
  // Keeps to one subscription at a time; if no manager is live the handle stays 0, so a later
  // enable can try again.
  if (lvUpHandle_ != 0 || !CitysOrnamentlsManager::Instances) return;
  // Remembered because the handles belong to this manager, while Instances may point to another
  // one by the time they are removed.
  manager_ = CitysOrnamentlsManager::Instances;
  lvUpHandle_ = manager_->OrnamentalLvUpEvent.Add([this](Ornamental o) { LvUpOrnamentsType(o); });
}

void CitysOrnaments::StopListening() {
  CitysOrnamentlsManager* m = manager_.get();
  if (m && lvUpHandle_ != 0) m->OrnamentalLvUpEvent.Remove(lvUpHandle_);
  lvUpHandle_ = 0;
  // One pending income call goes with it; calls the popup has already run are gone anyway.
  while (m && !particleHandles_.empty()) {
    const auto handle = particleHandles_.back();
    particleHandles_.pop_back();
    // Works from the newest handle back: those no longer registered are dropped, and the first one
    // really removed ends the loop.
    if (m->OrnamentalPlayParticleEvent.Remove(handle)) break;
  }
}

void CitysOrnaments::OrnamentsDetection() {
  engine::Debug::Log("OrnamentsDetection");
  for (Ornamental o : kOrnaments) CheckedsOrnaments(o);
}

void CitysOrnaments::CheckedsOrnaments(Ornamental ornamental) {
  engine::Debug::Log(std::string("ornamental:") + OrnamentalName(ornamental));
  const int level = LevelOf(ornamental);
  if (level <= 0) return;
  for (const OrnamentsType& entry : OrnamentsList) {
    if (entry.OrnamentType != ornamental) continue;
    // Level 3 switches on entries 0, 1 and 2; a level beyond the list stops at its last entry.
    for (int k = 0; k < level && k < static_cast<int>(entry.Ornaments.size()); ++k) {
      if (const auto& obj = entry.Ornaments[static_cast<std::size_t>(k)]) obj->SetActive(true);
    }
  }
}

void CitysOrnaments::LvUpOrnamentsType(Ornamental ornamental) {
  engine::Debug::Log(std::string("ornamental:") + OrnamentalName(ornamental));
  // The manager has already saved the purchase, so this is the new level: going from 2 to 3 shows
  // entry 2 alone, the earlier ones having been shown before.
  const int level = LevelOf(ornamental);
  if (level <= 0) return;
  for (const OrnamentsType& entry : OrnamentsList) {
    if (entry.OrnamentType != ornamental) continue;
    // A level beyond this list has no object, and level - 1 would index past its end.
    if (level > static_cast<int>(entry.Ornaments.size())) continue;
    if (const auto& obj = entry.Ornaments[static_cast<std::size_t>(level - 1)])
      obj->SetActive(true);
  }
  // Shared by the pending calls: after a Tree and then a Ballon purchase, both calls play the
  // Ballon effects.
  TempOrnamental = ornamental;
  if (CitysOrnamentlsManager* m = CitysOrnamentlsManager::Instances) {
    particleHandles_.push_back(
        m->OrnamentalPlayParticleEvent.Add([this] { PlayParticleEventType(); }));
  }
}

void CitysOrnaments::PlayParticleSystem() {
  const int level = LevelOf(TempOrnamental);
  for (const OrnamentsType& entry : OrnamentsList) {
    if (entry.OrnamentType != TempOrnamental) continue;
    // Covers each owned object of the kind, not just the newest, and passes over those without an
    // income effect.
    for (int k = 0; k < level && k < static_cast<int>(entry.Ornaments.size()); ++k) {
      const auto& obj = entry.Ornaments[static_cast<std::size_t>(k)];
      if (!obj) continue;
      if (auto* income = obj->GetComponent<CitysOrnamentsIncome>();
          income && income->particleSystem) {
        income->particleSystem->Play();
      }
    }
  }
}

void CitysOrnaments::PlayIncomeTextSystem() {
  CoinsController& coins = CoinsController::Instance();
  coins.SetCoins(coins.Coins() + kIncomeTextCoins);
}
