// Block turnover and the city speed boost.
#include "game/city/CitysObjTools.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Template.h"
#include "engine/present/Animator.h"
#include "engine/present/ParticleSystem.h"
#include "game/city/VenueUpLvManager.h"
#include "game/economy/MainPanelController.h"
#include "game/presentation/AnimationEventsUtils.h"
#include "game/tables/DataController.h"

// Builds the street from randomly drawn templates and runs the speed boost. Live blocks are held
// in CitysListPool, whose being empty or not decides where the next block goes. Enabling
// subscribes to the payout labels' end event, which takes ended labels out of NumberListPool, and
// disabling ends that. Opening and closing the boost both work from the QueueCount of the current
// speed level, and the static members carry the boost's state to other code.
CitysObjTools* CitysObjTools::Instances = nullptr;
float CitysObjTools::TempCitySpeed = 0;
bool CitysObjTools::particleSystemTag = true;
ENGINE_STATIC_RESET(CitysObjTools_statics, [] {
  CitysObjTools::Instances = nullptr;
  CitysObjTools::TempCitySpeed = 0;
  CitysObjTools::particleSystemTag = true;
});

namespace {
// QueueCount of the current speed level: the base of every city speed.
float CurrentQueueCount() {
  return DataController::Instance()
      .QueueDataList.at(MainPanelController::Instance().m_iSpeedLv())
      .QueueCount;
}
}  // namespace

void CitysObjTools::OnEnable() {
  Instances = this;
  // A handle other than zero means the listener is already in place; adding another would
  // overwrite the only handle that can remove the first.
  if (labelEnds_) return;
  labelEnds_ = AnimationEventsUtils::DestroyEventsCallBack.Add([this](engine::GameObject& label) {
    auto it = std::find_if(NumberListPool.begin(), NumberListPool.end(),
                           [&label](const auto& live) { return live.get() == &label; });
    if (it != NumberListPool.end()) NumberListPool.erase(it);
  });
}

void CitysObjTools::OnDisable() {
  if (labelEnds_) AnimationEventsUtils::DestroyEventsCallBack.Remove(labelEnds_);
  // Zero marks the listener as gone, so the next OnEnable subscribes again and a second OnDisable
  // removes nothing.
  labelEnds_ = 0;
}

void CitysObjTools::OnDestroy() {
  if (Instances == this) Instances = nullptr;
  // The listener captures this object, so it must not stay subscribed after the object is gone.
  OnDisable();
}

void CitysObjTools::InstancesCityObj() {
  if (CityObj.empty()) {
    // Stops before the draw, since an empty list has no valid index.
    throw std::logic_error("CitysObjTools on '" + gameObject().name +
                           "': CityObj holds no block template; give the city at least one");
  }
  const int r = engine::Random::Range(0, static_cast<int>(CityObj.size()));
  // Read before the new block is added; afterwards the pool is no longer empty and even the first
  // block would go to the later position.
  const bool empty = CitysListPool.empty();
  engine::Transform* parent = Root ? &Root->transform() : nullptr;
  engine::GameObject& block = scene().Instantiate(*CityObj[static_cast<std::size_t>(r)], parent);
  block.name = "citys_" + std::to_string(index);
  block.transform().SetLocalPosition(empty ? kFirstBlockPosition : kNextBlockPosition);
  CitysListPool.push_back(&block);
  // After citys_9 the index is (9 + 1) % 10 = 0, so names repeat and do not identify a block for
  // good.
  index = (index + 1) % kBlockNames;
}

void CitysObjTools::DestroyCityObj(engine::GameObject* _Obj) {
  if (!_Obj) return;
  scene().Destroy(_Obj);
  auto it = std::find_if(CitysListPool.begin(), CitysListPool.end(),
                         [&](const engine::Ref<engine::GameObject>& b) { return b.get() == _Obj; });
  if (it != CitysListPool.end()) CitysListPool.erase(it);
}

engine::Animator* CitysObjTools::CurrentPlayerAnim() const {
  // Tools level 1 uses entry 0; level 0 gives -1 and so no animator.
  const int i = MainPanelController::Instance().m_iToolsLv() - 1;
  if (i < 0 || i >= static_cast<int>(PlayerAnim.size())) return nullptr;
  return PlayerAnim[static_cast<std::size_t>(i)].get();
}

engine::ParticleSystem* CitysObjTools::CharacterEffect() const {
  if (!VenueUpLvManager::Instances) return nullptr;
  // A saved level outside the venue's levels has no effect rather than reading past the list.
  const int i = VenueUpLvManager::Instances->GetCurrentItemsLv(venueType::character) - 1;
  if (i < 0 || i >= static_cast<int>(particleSystem.size())) return nullptr;
  return particleSystem[static_cast<std::size_t>(i)].ps.get();
}

void CitysObjTools::AllCitySpeedOpen(fireworksType type) {
  const float q = CurrentQueueCount();
  // With a QueueCount of 0.5, the extra speed becomes 0.515, the vehicle plays at 3 and the
  // character effect at 1.5.
  TempCitySpeed = q + 0.015f;
  if (engine::Animator* anim = CurrentPlayerAnim()) anim->speed = q + 1 + 1.5f;
  // Lets the character effect start once per boost: opening again before a close still sets the
  // speeds above, and the yellow firework below still plays, but this effect is left running.
  if (particleSystemTag) {
    particleSystemTag = false;
    if (engine::ParticleSystem* ps = CharacterEffect()) {
      ps->SetPlaybackSpeed(q + 1);
      ps->Play();
    }
  }
  if (type == fireworksType::yellow && Maxparticle) Maxparticle->Play();
}

void CitysObjTools::AllCitySpeedClose() {
  // Read afresh rather than remembered from the opening, so a speed level gained during the boost
  // counts in the speed the vehicle returns to.
  const float q = CurrentQueueCount();
  TempCitySpeed = 0;
  if (engine::Animator* anim = CurrentPlayerAnim()) anim->speed = q + 1;
  if (engine::ParticleSystem* ps = CharacterEffect()) {
    ps->SetPlaybackSpeed(1);
    ps->Stop();
  }
  particleSystemTag = true;
  if (Maxparticle) Maxparticle->Stop();
}
