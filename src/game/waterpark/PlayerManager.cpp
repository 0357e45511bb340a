// The visitor manager of the water park: waves, queues, boosts, replacement figures and the two
// side queues.
#include "game/waterpark/PlayerManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "engine/present/Animator.h"
#include "engine/present/ParticleSystem.h"
#include "engine/tween/PathTween.h"
#include "game/economy/ItemButton.h"
#include "game/economy/MainPanelController.h"
#include "game/presentation/Rotation.h"
#include "game/tables/DataController.h"
#include "game/waterpark/LVState.h"
#include "game/waterpark/ParkStage.h"
#include "game/waterpark/PlayerWaterPark.h"
#include "game/waterpark/WaterParkWordManager.h"

// Runs the park's crowd as lists of Refs driven by named timers: a timer step adds a visitor to a
// queue, and the pause, resume, speed and reveal methods then walk that queue or the rider list.
// The stage methods take an index 0 .. 5, read the stage's settings from ParkStage and reach its
// lists through the member-pointer tables below. The constructor binds the timer names to methods
// before Start sets timers going. A Ref can outlive its visitor, so the loops test each entry
// before using it.
PlayerManager* PlayerManager::Instance = nullptr;
ENGINE_STATIC_RESET(PlayerManager_Instance, [] { PlayerManager::Instance = nullptr; });

namespace {

using VisitorList = PlayerManager::VisitorList;

constexpr const char* kLeftTimer = "InstantiateQueuePlayerLeft";
constexpr const char* kRightTimer = "InstantiateQueuePlayerRight";

// The stage lists by index, so the behaviour below is written once for all six stages.
constexpr VisitorList PlayerManager::*kQueues[ParkStage::kCount] = {
    &PlayerManager::PlayerPools_Lv1, &PlayerManager::PlayerPools_Lv2,
    &PlayerManager::PlayerPools_Lv3, &PlayerManager::PlayerPools_Lv4,
    &PlayerManager::PlayerPools_Lv5, &PlayerManager::PlayerPools_Lv6};
// Entry i must belong to stage i + 1, as in the other two tables. The array size is fixed by
// kCount, so a forgotten entry would still compile and become a null member pointer.
constexpr VisitorList PlayerManager::*kRiders[ParkStage::kCount] = {
    &PlayerManager::Lv1_In, &PlayerManager::Lv2_In, &PlayerManager::Lv3_In,
    &PlayerManager::Lv4_In, &PlayerManager::Lv5_In, &PlayerManager::Lv6_In};
constexpr engine::GameObject* PlayerManager::*kFrameRoots[ParkStage::kCount] = {
    &PlayerManager::root,  &PlayerManager::root2, &PlayerManager::root3,
    &PlayerManager::root4, &PlayerManager::root5, &PlayerManager::root6};

// A scene that lacks what a stage needs is a scene error; the message says what to set.
[[noreturn]] void SceneError(const std::string& what) {
  // Throwing, with [[noreturn]], lets callers use the checked pointer or index right after the
  // test without a fallback path.
  throw std::logic_error("PlayerManager: " + what);
}

// A visitor without a behaviour or without a speed effect is skipped silently, so callers need no
// check of their own.
void SetSpeedEffect(engine::GameObject& visitor, bool on) {
  if (PlayerWaterPark* b = PlayerManager::BehaviourOf(visitor)) {
    if (b->PlayerSpeedSystem) b->PlayerSpeedSystem->SetActive(on);
  }
}

void SetFrameSpeed(engine::GameObject* frame, float speed) {
  if (!frame) return;
  if (Rotation* r = frame->GetComponent<Rotation>()) r->speed = speed;
}

}  // namespace

// Timers are started and cancelled by name, so each name must be bound here first. The stage
// number is captured by value: the loop variable is gone by the time a timer fires.
PlayerManager::PlayerManager() {
  for (int i = 0; i < ParkStage::kCount; ++i) {
    const ParkStage& s = ParkStage::Of(i);
    RegisterMethod(s.spawnStep, [this, i] { InstantiatePlayer(i); });
    RegisterMethod(s.closeSpeed, [this, i] { PlayerInCloseSpeed(i); });
  }
  RegisterMethod(kLeftTimer, [this] { InstantiateQueuePlayerLeft(); });
  RegisterMethod(kRightTimer, [this] { InstantiateQueuePlayerRight(); });
}

void PlayerManager::Awake() {
  Instance = this;
  // A speed upgrade reveals one more waiting visitor per stage.
  ItemButton::OnSpeedQueueLvUp = [] {
    // The manager is looked up when the upgrade happens instead of being captured, so the callback
    // does nothing once Instance is null.
    if (PlayerManager::Instance) PlayerManager::Instance->QueueLvUp();
  };
}

void PlayerManager::Start() {
  // With "All" the stage argument is ignored. Stages that are not open get no timer here; the side
  // queues below start whatever the stages' states are.
  InitPlayerAction("All", LV::lv1);
  InvokeRepeating(kLeftTimer, 0.2f, 0.2f);
  InvokeRepeating(kRightTimer, 0.2f, 0.2f);
}

void PlayerManager::OnDestroy() {
  // Only the current manager clears the shared pointer and callback. If a newer one has already
  // taken over in Awake, destroying the old one must not disconnect it.
  if (Instance == this) {
    Instance = nullptr;
    ItemButton::OnSpeedQueueLvUp = nullptr;
  }
}

void PlayerManager::InitPlayerAction(std::string_view action, LV lv) {
  if (action == "All") {
    for (int i = 0; i < ParkStage::kCount; ++i) TimeInstantiatePlayer(i);
    return;
  }
  int i = static_cast<int>(lv);
  // A stage value outside the table is ignored here, whereas the index-based methods throw through
  // ParkStage::Of.
  if (i >= 0 && i < ParkStage::kCount) TimeInstantiatePlayer(i);
}

PlayerManager::VisitorList& PlayerManager::QueueList(int stage) {
  // ParkStage::Of throws on a bad index before the table is read, so the lookup cannot run past
  // its end.
  return this->*kQueues[ParkStage::Of(stage).index];
}

PlayerManager::VisitorList& PlayerManager::RiderList(int stage) {
  return this->*kRiders[ParkStage::Of(stage).index];
}

// Returns a reference to the member pointer itself, so PlayerInOPenSpeed can store a new frame
// through it.
engine::GameObject*& PlayerManager::FrameRoot(int stage) {
  return this->*kFrameRoots[ParkStage::Of(stage).index];
}

void PlayerManager::TimeInstantiatePlayer(int stage) {
  const ParkStage& s = ParkStage::Of(stage);
  // A park without its stage manager has no built stage.
  LVState state = WaterParkWordManager::Instances
                      ? WaterParkWordManager::Instances->GetLvParkStates(stage)
                      : LVState::UnBuild;
  // Example: in state Default, stage 1 (index 0) opens because spawnsWhenDefault is set, while
  // stage 2 stays closed until its state is Build.
  bool open = state == LVState::Build || (s.spawnsWhenDefault && state == LVState::Default);
  if (open) InvokeRepeating(s.spawnStep, 0.8f, 0.2f);
}

const engine::Template& PlayerManager::Required(const std::vector<const engine::Template*>& list,
                                                std::size_t index, const char* field) const {
  // The size is tested before the entry, so a list that is too short and an entry left null end in
  // the same error.
  if (index >= list.size() || !list[index]) {
    SceneError(std::string(field) + "[" + std::to_string(index) +
               "] is not set; the scene must give every stage its template");
  }
  return *list[index];
}

void PlayerManager::InstantiatePlayer(int stage) {
  const ParkStage& s = ParkStage::Of(stage);
  VisitorList& queue = QueueList(stage);
  // The test comes before the new visitor is added: with 15 in the queue one more is made, giving
  // 16, and the next step cancels the timer. Later admissions do not restart it;
  // TimeInstantiatePlayer does.
  if (queue.size() > kQueueLimit) {
    CancelInvoke(s.spawnStep);
    return;
  }
  auto at = static_cast<std::size_t>(stage);
  // The scene's entries are checked before anything is created, so a wiring error leaves no
  // half-registered visitor behind.
  if (at >= Player.size()) SceneError("Player[" + std::to_string(stage) + "] is not set");
  if (at >= PointRoot.size() || !PointRoot[at].PointRoot) {
    SceneError("PointRoot[" + std::to_string(stage) + "].PointRoot is not set");
  }
  const engine::Template& tmpl = Required(Player[at].player, 0, "Player[stage].player");
  engine::GameObject& visitor = scene().Instantiate(tmpl, &PointRoot[at].PointRoot->transform());
  queue.emplace_back(&visitor);
  // Each visitor starts hidden, and the reveal test below may switch it on again within the same
  // step.
  if (engine::GameObject* body = BodyOf(visitor)) body->SetActive(false);
  PlayAnimation(queue, "walk");
  // The first visitors of a wave, up to the speed level's QueueCount, are seen; the rest of
  // the wave walks hidden until a speed upgrade reveals them.
  float shown = DataController::Instance()
                    .QueueDataList.at(MainPanelController::Instance().m_iSpeedLv())
                    .QueueCount;
  // Example with QueueCount 3: the first three steps see sizes 1, 2 and 3 and show the whole
  // queue; the fourth sees 4, so that visitor stays hidden. The size is taken after the newcomer
  // was added, and 0 shows nobody.
  if (shown > 0 && shown >= static_cast<float>(queue.size())) {
    for (auto& v : queue) {
      if (!v) continue;
      if (engine::GameObject* body = BodyOf(*v)) body->SetActive(true);
    }
  }
}

void PlayerManager::InstantiateDeathPlayer(int stage) {
  auto at = static_cast<std::size_t>(ParkStage::Of(stage).index);
  if (at >= PointRoot.size() || !PointRoot[at].DeathPointRoot) {
    SceneError("PointRoot[" + std::to_string(stage) + "].DeathPointRoot is not set");
  }
  const engine::Template& tmpl = Required(DeathPlayerPools, at, "DeathPlayerPools");
  // The figure goes into no list, so pauses and boosts never reach it. Its PlayerDeathController
  // destroys it at the stage's "Destroy" zone.
  engine::GameObject& figure =
      scene().Instantiate(tmpl, &PointRoot[at].DeathPointRoot->transform());
  if (engine::Animator* a = ModelOf(figure)) a->Play("walk");
}

void PlayerManager::PlayerInOPenSpeed(int stage, engine::GameObject* frame, bool IsOpenAllSpeed) {
  const ParkStage& s = ParkStage::Of(stage);
  engine::GameObject*& remembered = FrameRoot(stage);
  // Stored before the burst is reset, because PlayerInCloseSpeed takes the frame to slow down from
  // this same member.
  remembered = frame;
  if (IsOpenAllSpeed) {
    // A new burst first ends the one before, so its pending end cannot cut this one short.
    PlayerInCloseSpeed(stage);
    CancelInvoke(s.closeSpeed);
  }
  for (auto& v : RiderList(stage)) {
    if (!v) continue;
    // The scale is set, not multiplied, so repeated calls during a boost stay at 1.5.
    if (engine::PathTween* p = PathOf(*v)) p->SetTimeScale(1.5f);
    if (s.ridersShowSpeedEffect) SetSpeedEffect(*v, true);
    if (s.spinsFrame) SetFrameSpeed(remembered, s.frameSpeedOn);
  }
  // Queued visitors only get the effect, and only while their body is shown; their walking speed
  // stays as it is.
  for (auto& v : QueueList(stage)) {
    if (v && BodyShown(*v)) SetSpeedEffect(*v, true);
  }
  // Example for stage 2, burst length 0.2 s: a second tap 0.1 s after the first moves the end from
  // 0.2 s to 0.3 s. Without IsOpenAllSpeed no end is scheduled, so the caller has to call
  // PlayerInCloseSpeed.
  if (IsOpenAllSpeed) Invoke(s.closeSpeed, s.burstLength);
}

void PlayerManager::PlayerInCloseSpeed(int stage) {
  const ParkStage& s = ParkStage::Of(stage);
  for (auto& v : RiderList(stage)) {
    if (!v) continue;
    if (s.ridersShowSpeedEffect) SetSpeedEffect(*v, false);
    if (engine::PathTween* p = PathOf(*v)) p->SetTimeScale(1);
    if (s.spinsFrame) SetFrameSpeed(FrameRoot(stage), s.frameSpeedOff);
  }
  for (auto& v : QueueList(stage)) {
    if (v) SetSpeedEffect(*v, false);
  }
  // Needed when the close is called directly: a burst end still pending would otherwise fire later
  // and cut off a newer speed-up.
  CancelInvoke(s.closeSpeed);
}

void PlayerManager::DOPause(VisitorList& list, std::string_view CancelInvokeName) {
  // The timer goes first, so no new visitor joins the line while it stands still. None of the
  // resume methods starts it again.
  CancelInvoke(CancelInvokeName);
  for (auto& v : list) {
    if (!v) continue;
    if (engine::Animator* a = ModelOf(*v)) a->Play("idle");
    if (engine::PathTween* p = PathOf(*v)) p->DOPause();
  }
}

void PlayerManager::DOPlay(VisitorList& list, std::string_view CancelInvokeName) {
  CancelInvoke(CancelInvokeName);
  for (auto& v : list) {
    if (!v) continue;
    // After DOPause the models are still in "idle"; StartGame or PlayAnimation is what brings the
    // walk back.
    if (engine::PathTween* p = PathOf(*v)) p->DOPlay();
  }
}

void PlayerManager::StartGame(VisitorList& In) {
  for (auto& v : In) {
    if (!v) continue;
    if (engine::Animator* a = ModelOf(*v)) a->Play("walk");
    if (engine::PathTween* p = PathOf(*v)) p->DOPlay();
  }
}

void PlayerManager::PlayAnimation(VisitorList& list, std::string_view animName) {
  for (auto& v : list) {
    if (!v) continue;
    if (engine::Animator* a = ModelOf(*v)) a->Play(animName);
  }
}

void PlayerManager::QueueLvUp() {
  for (int i = 0; i < ParkStage::kCount; ++i) {
    for (auto& v : QueueList(i)) {
      // Passes over destroyed, visible and bodiless visitors, then stops at the first one it
      // reveals. With bodies on, on, off, off, only the third appears.
      if (!v || BodyShown(*v)) continue;
      engine::GameObject* body = BodyOf(*v);
      if (!body) continue;
      if (PlayerWaterPark* b = BehaviourOf(*v)) {
        if (b->QueuePlayerInSystem) b->QueuePlayerInSystem->Play();
      }
      body->SetActive(true);
      break;
    }
  }
}

// --- side queues ---

int PlayerManager::SideQueueTemplate(int n) {
  if (n <= 4) return 0;
  if (n <= 8) return 1;
  if (n <= 10) return 2;
  return 3;
}

// One timer step for either side. The index counts steps rather than living visitors, so destroyed
// ones still count towards the cap.
void PlayerManager::SideQueueStep(QueueSide side) {
  const bool left = side == QueueSide::Left;
  VisitorList& list = left ? QueuePlayerPoolsLeft : QueuePlayerPoolsRight;
  int& index = left ? indexLeft : indexRight;
  const char* timerName = left ? kLeftTimer : kRightTimer;
  if (index >= kSideQueueCap) {
    // The end-of-line trigger should have stopped this queue long ago.
    CancelInvoke(timerName);
    engine::Debug::LogWarning(std::string("PlayerManager: ") + timerName + " stopped at " +
                              std::to_string(kSideQueueCap) +
                              " visitors; the side queue's end-of-line trigger was not reached");
    return;
  }
  ++index;
  // The right side runs through the same bands in the reverse order of templates.
  const int t = left ? SideQueueTemplate(index) : 3 - SideQueueTemplate(index);
  const engine::Template& tmpl =
      left ? Required(QueuePlayerLeft, static_cast<std::size_t>(t), "QueuePlayerLeft")
           : Required(QueuePlayerRight, static_cast<std::size_t>(t), "QueuePlayerRight");
  if (!QueueRoot) SceneError("QueueRoot is not set");
  engine::GameObject& visitor = scene().Instantiate(tmpl, &QueueRoot->transform());
  list.emplace_back(&visitor);
  for (auto& v : list) {
    if (!v || v->transform().childCount() == 0) continue;
    // Side-queue visitors carry their animator on the first child, one level higher than stage
    // visitors, so ModelOf would look in the wrong place.
    if (auto* a = v->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>()) {
      a->Play("walk");
    }
  }
}

void PlayerManager::InstantiateQueuePlayerLeft() {
  SideQueueStep(QueueSide::Left);
}

void PlayerManager::InstantiateQueuePlayerRight() {
  SideQueueStep(QueueSide::Right);
}

void PlayerManager::PauseSideQueue(VisitorList& list, const char* timerName) {
  // Cancelled first so that the line cannot grow while its visitors are being stopped.
  CancelInvoke(timerName);
  for (auto& v : list) {
    if (!v) continue;
    if (v->transform().childCount() > 0) {
      if (auto* a = v->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>()) {
        a->Play("idle");
      }
    }
    if (auto* p = v->GetComponent<engine::PathTween>()) p->DOPause();
  }
}

void PlayerManager::DOPauseQueueLeft() {
  PauseSideQueue(QueuePlayerPoolsLeft, kLeftTimer);
}
void PlayerManager::DOPauseQueueRight() {
  PauseSideQueue(QueuePlayerPoolsRight, kRightTimer);
}

// Changes the animation only; the paths and the spawn timer keep their state.
void PlayerManager::PlayQueueLeftAnimation(std::string_view animName) {
  for (auto& v : QueuePlayerPoolsLeft) {
    if (!v || v->transform().childCount() == 0) continue;
    if (auto* a = v->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>()) {
      a->Play(animName);
    }
  }
}

void PlayerManager::PlayQueueRightAnimation(std::string_view animName) {
  for (auto& v : QueuePlayerPoolsRight) {
    if (!v || v->transform().childCount() == 0) continue;
    if (auto* a = v->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>()) {
      a->Play(animName);
    }
  }
}

// --- the parts of a visitor ---

namespace {
// Null in gives null out, so calls can be nested to go several levels down without a check at each
// step.
engine::GameObject* ChildOf(engine::GameObject* obj) {
  if (!obj || obj->transform().childCount() == 0) return nullptr;
  return &obj->transform().GetChild(0)->gameObject();
}
}  // namespace

engine::PathTween* PlayerManager::PathOf(engine::GameObject& visitor) {
  return visitor.GetComponent<engine::PathTween>();
}

PlayerWaterPark* PlayerManager::BehaviourOf(engine::GameObject& visitor) {
  engine::GameObject* c = ChildOf(&visitor);
  return c ? c->GetComponent<PlayerWaterPark>() : nullptr;
}

engine::Animator* PlayerManager::ModelOf(engine::GameObject& visitor) {
  engine::GameObject* model = ChildOf(ChildOf(&visitor));
  return model ? model->GetComponent<engine::Animator>() : nullptr;
}

engine::GameObject* PlayerManager::BodyOf(engine::GameObject& visitor) {
  // Three steps down from the root: behaviour object, model, body. A visitor missing a level gives
  // nullptr.
  return ChildOf(ChildOf(ChildOf(&visitor)));
}

bool PlayerManager::BodyShown(engine::GameObject& visitor) {
  engine::GameObject* body = BodyOf(visitor);
  return body && body->activeSelf();
}

void PlayerManager::Remove(VisitorList& list, const engine::GameObject* visitor) {
  // Matched by handle: a new visitor can be built where a destroyed one lived.
  auto it =
      std::find_if(list.begin(), list.end(),
                   [visitor](const engine::Ref<engine::GameObject>& r) { return r == visitor; });
  // Takes out the first match, keeps the order of the rest and does not destroy the visitor.
  // Erasing invalidates iterators, so this must not be called from inside a loop over the same
  // list.
  if (it != list.end()) list.erase(it);
}
