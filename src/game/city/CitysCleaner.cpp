// Sweeping and payouts of the cleaning vehicle.
#include "game/city/CitysCleaner.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "game/city/CitysGarbageItem.h"
#include "game/city/CitysObjTools.h"
#include "game/economy/CoinsController.h"
#include "game/economy/MainPanelController.h"
#include "game/frame/ResourcesManager.h"
#include "game/presentation/PlayPS.h"
#include "game/rewards/CountdownTimeController.h"
#include "game/tables/DataController.h"

namespace {
// An instance placed where its template put it, then hung under `parent` with that world
// placement as its local one: the template's own placement becomes its offset from the parent.
engine::GameObject& PlaceUnder(engine::Scene& s, const engine::Template& tmpl,
                               engine::Transform* parent) {
  engine::GameObject& obj = s.Instantiate(tmpl, parent, true);
  engine::Transform& t = obj.transform();
  t.SetLocalPosition(t.position());
  t.SetLocalRotation(t.rotation());
  return obj;
}
}  // namespace

CitysCleaner::CitysCleaner() {
  RegisterMethod("IncreaseCoins", [this] { IncreaseCoins(); });
}

void CitysCleaner::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  // A figure on the street shows its mood as the vehicle brushes past.
  if (obj.CompareTag(kFigureTag)) {
    auto* mood = obj.GetComponent<PlayPS>();
    if (mood && CitysObjTools::Instances) {
      MainPanelController& progress = MainPanelController::Instance();
      mood->PlayPs(CitysObjTools::Instances->emoji, progress.m_iCurrentMaxLevel(),
                   progress.m_iGarbagelv());
    }
  }
  if (!obj.CompareTag(CitysGarbageItem::kTag)) return;
  // First of all: whatever follows, this piece never reports again.
  if (auto* box = obj.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  auto* item = obj.GetComponent<CitysGarbageItem>();
  if (!item || item->garbageLv > MainPanelController::Instance().m_iGarbagelv()) return;
  PlayPickupEffects(item->garbageType);
  scene().System<engine::TweenSystem>().Scale(obj.transform(), 0.0f, kShrinkTime);
  ++pending_;
  Invoke("IncreaseCoins", kPayoutDelay);
}

void CitysCleaner::PlayPickupEffects(::GarbageType kind) {
  const float speed = DataController::Instance()
                          .QueueDataList.at(MainPanelController::Instance().m_iSpeedLv())
                          .QueueCount +
                      1 + CitysObjTools::TempCitySpeed;
  // Every entry of the kind, not just the first.
  for (std::size_t i = 0; i < GarbageType.size(); ++i) {
    const MashTypeL& entry = GarbageType[i];
    if (entry.garbageType != kind || !entry.ps) continue;
    engine::GameObject& fx = PlaceUnder(scene(), *entry.ps, &transform());
    fx.transform().SetLocalScale({1, 1, 1});
    if (auto* ps = fx.GetComponent<engine::ParticleSystem>()) ps->SetPlaybackSpeed(speed);
  }
}

void CitysCleaner::IncreaseCoins() {
  if (pending_ > 0) --pending_;
  MainPanelController& progress = MainPanelController::Instance();
  float amount = DataController::Instance().CapacityDataList.at(progress.m_iToolsLv()).Capacity;
  if (CountdownTimeController::Off) amount *= 2;

  // The path's text is longer than a short string holds: made once, not at every payout.
  static const std::string labelPath(kNumberLabelPath);
  auto label = ResourcesManager::Load<engine::Template>(labelPath);
  if (!label) {
    throw std::logic_error(std::string("CitysCleaner: no payout label template at \"") +
                           kNumberLabelPath + "\"; register one in the template library");
  }
  engine::GameObject& number = PlaceUnder(scene(), *label, transform().parent());
  if (number.transform().childCount() > 0) {
    engine::GameObject& first = number.transform().GetChild(0)->gameObject();
    if (auto* text = first.GetComponent<engine::TextMesh>()) {
      text->text = "+" + CoinsController::GetCoinUnitNumber(amount);
    }
  }
  if (CitysObjTools::Instances) CitysObjTools::Instances->NumberListPool.push_back(&number);
  if (CoinParticleSystem) CoinParticleSystem->Play();

  CoinsController& coins = CoinsController::Instance();
  coins.SetCoins(coins.Coins() + amount);
  if (m_getPercent() == 1) return;
  if (progress.m_ICurrentLevelUpMax() < static_cast<float>(progress.m_iCurrentLevelUp())) return;
  coins.SetTempCoins(coins.TempCoins() + amount);
}

float CitysCleaner::m_getPercent() {
  const auto experience = DataController::Instance()
                              .levelUpDatas.at(MainPanelController::Instance().m_iCurrentLevelUp())
                              .LvExperience;
  const float ratio = CoinsController::Instance().TempCoins() / static_cast<float>(experience);
  // A ratio that is not a number (0 of 0) loses the comparison and reads as full.
  return ratio < 1 ? ratio : 1;
}
