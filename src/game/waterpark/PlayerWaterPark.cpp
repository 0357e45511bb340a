// A park visitor's way through its stage, its fall and its ticket.
#include "game/waterpark/PlayerWaterPark.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/present/Animator.h"
#include "engine/present/HudText.h"
#include "engine/present/ParticleSystem.h"
#include "engine/tween/PathTween.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"
#include "game/rewards/CountdownTimeController.h"
#include "game/tables/DataController.h"
#include "game/waterpark/PlayerManager.h"
#include "game/waterpark/WaterParkWordManager.h"

namespace {

// The income label colours: yellow for a plain ticket, orange while the double income runs.
constexpr engine::Color kPlainIncome{1.0f, 0.92f, 0.016f, 1.0f};
constexpr engine::Color kDoubleIncome = engine::Color::FromBytes(255, 136, 0, 255);
constexpr int kPlainIncomeSize = 100;
constexpr int kDoubleIncomeSize = 120;

PlayerManager& Manager() {
  if (!PlayerManager::Instance) {
    throw std::logic_error(
        "PlayerWaterPark: no PlayerManager in the scene; the park needs one for its visitors");
  }
  return *PlayerManager::Instance;
}

}  // namespace

PlayerWaterPark::PlayerWaterPark(int stageIndex) : stage_(&ParkStage::Of(stageIndex)) {
  // Room for a whole queue, so the check never grows it while the park runs.
  temp.reserve(PlayerManager::kQueueLimit + 1);
  RegisterMethod("Death", [this] { Death(); });
  RegisterMethod("PlayParticleSystem", [this] { PlayParticleSystem(); });
  RegisterMethod("DestroyPlayer", [this] { DestroyPlayer(); });
}

engine::GameObject& PlayerWaterPark::OwnRoot() const {
  engine::Transform* parent = transform().parent();
  if (!parent) {
    throw std::logic_error("PlayerWaterPark on \"" + gameObject().name +
                           "\": the behaviour belongs on the first child of the visitor's root");
  }
  return parent->gameObject();
}

void PlayerWaterPark::Start() {
  if (PlayerSpeedSystem) PlayerSpeedSystem->SetActive(false);
  // Every visitor has its own pace, so a queue does not walk in step.
  if (animator) animator->speed = engine::Random::Range(1.0f, 2.5f);
  const char* gait = "walk_1";
  if (stage_->randomWalkAtStart && engine::Random::Range(1, 100) % 2 == 1) gait = "walk";
  if (animator) animator->Play(gait);
}

void PlayerWaterPark::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();
  // A visitor only hears the zones of its own stage.
  if (!stage_->OnLayer(zone)) return;
  if (zone.CompareTag("Veer")) {
    transform().SetRotation(zone.transform().rotation());
  } else if (zone.CompareTag("Queue")) {
    Admission();
  } else if (zone.CompareTag("EndGame")) {
    // A visitor whose fall is decided earns nothing, even one that slides on to the end before
    // it drops: it stays a rider, so the drop stops it and the fall runs to its removal and the
    // replacement figure.
    if (playerState != PlayerState::FallIntoWater) EndOfRide(zone);
  } else if (zone.CompareTag("Destroy")) {
    LeaveScene();
  } else if (zone.CompareTag("DeathTrigger")) {
    FallChance();
  }
}

void PlayerWaterPark::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Jump")) {
    PlayerManager& pm = Manager();
    pm.PlayAnimation(pm.RiderList(stage_->index), "jump");
  }
}

void PlayerWaterPark::Admission() {
  PlayerManager& pm = Manager();
  auto& queue = pm.QueueList(stage_->index);
  auto& riders = pm.RiderList(stage_->index);
  // The whole queue stands still behind the rider, and the wave is complete.
  pm.DOPause(queue, stage_->spawnStep);
  PlayerManager::Remove(queue, &OwnRoot());
  riders.clear();
  riders.emplace_back(&OwnRoot());
  if (stage_->admissionStartsRide) pm.StartGame(riders);
}

void PlayerWaterPark::EndOfRide(engine::GameObject& zone) {
  PlayerManager& pm = Manager();
  HiddenQueueCheck();
  ResumeQueue();
  pm.PlayerInCloseSpeed(stage_->index);
  PlayerManager::Remove(pm.RiderList(stage_->index), &OwnRoot());
  PlayerManager::Remove(pm.QueueList(stage_->index), &OwnRoot());
  IncreaseCoins(zone);
}

void PlayerWaterPark::LeaveScene() {
  PlayerManager& pm = Manager();
  PlayerManager::Remove(pm.RiderList(stage_->index), &OwnRoot());
  PlayerManager::Remove(pm.QueueList(stage_->index), &OwnRoot());
  scene().Destroy(&OwnRoot());
}

void PlayerWaterPark::FallChance() {
  // A visitor on its way down has no second fall: a second Death would pause whoever rides
  // next and leave that rider stuck on the ride.
  if (playerState == PlayerState::FallIntoWater) return;
  float r = engine::Random::value();
  float chance = DataController::Instance()
                     .CapacityDataList.at(MainPanelController::Instance().m_iToolsLv())
                     .Capacity;
  if (r < chance) {
    HiddenQueueCheck();
    playerState = PlayerState::FallIntoWater;
    Invoke("Death", stage_->deathDelay);
  }
}

void PlayerWaterPark::ResumeQueue() {
  PlayerManager& pm = Manager();
  auto& queue = pm.QueueList(stage_->index);
  pm.DOPlay(queue, stage_->spawnStep);
  if (queue.empty()) pm.TimeInstantiatePlayer(stage_->index);
}

void PlayerWaterPark::HiddenQueueCheck() {
  auto& queue = Manager().QueueList(stage_->index);
  temp.clear();
  for (auto& v : queue) {
    if (v && PlayerManager::BodyShown(*v)) temp.push_back(v);
  }
  if (temp.empty()) {
    for (auto& v : queue) {
      if (v) scene().Destroy(v.get());
    }
    queue.clear();
  }
  temp.clear();
}

void PlayerWaterPark::Death() {
  PlayerManager& pm = Manager();
  auto& riders = pm.RiderList(stage_->index);
  pm.PlayerInCloseSpeed(stage_->index);
  for (auto& v : riders) {
    if (!v) continue;
    if (engine::PathTween* p = PlayerManager::PathOf(*v)) p->DOPause();
    if (animator) animator->Play("drop");
  }
  PlayerManager::Remove(riders, &OwnRoot());
  PlayerManager::Remove(pm.QueueList(stage_->index), &OwnRoot());
  if (!stage_->queueResumedAtRemoval) ResumeQueue();
  CancelInvoke("PlayParticleSystem");
  Invoke("PlayParticleSystem", stage_->splashDelay);
  CancelInvoke("DestroyPlayer");
  Invoke("DestroyPlayer", stage_->removalDelay);
}

void PlayerWaterPark::PlayParticleSystem() {
  if (particleSystem) particleSystem->Play();
}

void PlayerWaterPark::DestroyPlayer() {
  PlayerManager& pm = Manager();
  if (stage_->queueResumedAtRemoval) {
    PlayerManager::Remove(pm.RiderList(stage_->index), &OwnRoot());
    PlayerManager::Remove(pm.QueueList(stage_->index), &OwnRoot());
    ResumeQueue();
  }
  scene().Destroy(&OwnRoot());
  pm.InstantiateDeathPlayer(stage_->index);
}

void PlayerWaterPark::IncreaseCoins(engine::GameObject& anchor) {
  float price = DataController::Instance()
                    .TicketsDataList.at(MainPanelController::Instance().m_iGarbagelv())
                    .BasePrice;
  bool doubled = CountdownTimeController::Off;
  float amount = doubled ? price + price : price;
  CoinsController& coins = CoinsController::Instance();
  coins.SetCoins(coins.Coins() + amount);
  MainPanelController& panel = MainPanelController::Instance();
  if (m_getPercent() != 1.0f &&
      !(static_cast<float>(panel.m_iCurrentLevelUp()) > panel.m_ICurrentLevelUpMax())) {
    coins.SetTempCoins(coins.TempCoins() + amount);
  }
  WaterParkWordManager* park = WaterParkWordManager::Instances;
  if (park && park->HUDRoot) {
    park->HUDRoot->Show("+" + CoinsController::GetCoinUnitNumber(amount), &anchor.transform(),
                        doubled ? kDoubleIncome : kPlainIncome,
                        doubled ? kDoubleIncomeSize : kPlainIncomeSize, 1, 1, 1,
                        engine::HudDirection::Up);
  }
}

float PlayerWaterPark::m_getPercent() const {
  MainPanelController& panel = MainPanelController::Instance();
  auto experience = static_cast<float>(
      DataController::Instance().levelUpDatas.at(panel.m_iCurrentLevelUp()).LvExperience);
  float ratio = CoinsController::Instance().TempCoins() / experience;
  return ratio > 1 ? 1.0f : ratio;
}
