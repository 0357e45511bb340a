// The water park's visitor manager: it owns the queues of the six stages. It creates visitors
// in waves on timers, decides how many of a wave are visible, pauses and resumes a queue around
// admission, speeds riders up during a boost, creates the replacement figure after a fall and
// runs the two decorative side queues. One per water park scene.
//
// How the scene wires it (one object carries the PlayerManager):
//   Player[i].player[0]      the visitor template of stage i + 1 (six entries). A visitor is
//                            root (engine::PathTween along the stage's path)
//                              child 0: PlayerWaterPark_LVn + a collider + a kinematic
//                                       engine::Rigidbody (so the stage's zones report to it);
//                                       its fields animator / particleSystem /
//                                       PlayerSpeedSystem / QueuePlayerInSystem point into
//                                       this same visitor
//                                child 0: the animated model (engine::Animator with "walk",
//                                         "walk_1", "idle", "jump", "drop")
//                                  child 0: the body; switched off = the visitor is hidden.
//                            QueuePlayerInSystem must not sit under the body: it plays while
//                            the body is still off.
//   PointRoot[i].PointRoot   the parent (start point) of stage i + 1's new visitors.
//   PointRoot[i].DeathPointRoot  the parent of its replacement figures.
//   DeathPlayerPools[i]      the replacement figure of stage i + 1: root with its own
//                            engine::PathTween (it walks off by itself to a "Destroy" zone),
//                            child 0 with PlayerDeathController_LVn + collider + kinematic
//                            rigidbody, its child 0 the animated model.
//   QueueRoot                the parent of every side-queue visitor.
//   QueuePlayerLeft[0..3], QueuePlayerRight[0..3]  side-queue visitor templates: root with an
//                            engine::PathTween, child 0 the animated model. For the end-of-line
//                            trigger (QueuePlayerLeft / QueuePlayerRight component) to hear
//                            them, the visitor or the trigger needs a collider and one side a
//                            rigidbody.
// The stage zones are trigger colliders on the layers "3D-Trigger-Lv1" .. "3D-Trigger-Lv6"
// (engine::LayerMask::Define), tagged "Veer", "Queue", "Jump", "DeathTrigger", "EndGame" and
// "Destroy".
//
// Each stage-specific member exists once per stage with the digit in its name; the behaviour
// is written once, indexed by the stage (0 .. 5), and the named methods forward to it. The
// timers are repeating and delayed calls on this component, addressed by those names.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/waterpark/LV.h"

namespace engine {
class Animator;
class GameObject;
class PathTween;
class Template;
}  // namespace engine
class PlayerWaterPark;

class PlayerManager : public engine::Component {
 public:
  // A stage's list of visitor roots; a visitor may be destroyed under it, so entries are Refs.
  using VisitorList = std::vector<engine::Ref<engine::GameObject>>;

  // Where a stage's visitors and replacement figures appear. `lv` is a label for the scene;
  // the array is addressed by position.
  struct PlayersPointRoot {
    LV lv = LV::lv1;
    engine::GameObject* PointRoot = nullptr;
    engine::GameObject* DeathPointRoot = nullptr;
  };
  // A stage's visitor templates; only player[0] is used. `lv` is a label for the scene.
  struct Players {
    LV lv = LV::lv1;
    std::vector<const engine::Template*> player;
  };

  // Side-queue visitors per side before the manager stops making more, in case the scene's
  // end-of-line trigger is never reached.
  static constexpr int kSideQueueCap = 40;
  // A stage's queue stops growing once it holds more than this many visitors.
  static constexpr std::size_t kQueueLimit = 15;

  // The one manager, set on creation.
  static PlayerManager* Instance;

  // --- set by the scene ---
  engine::GameObject* QueueRoot = nullptr;
  std::vector<const engine::Template*> DeathPlayerPools;  // 6, index stage - 1
  std::vector<const engine::Template*> QueuePlayerLeft;   // 4
  std::vector<const engine::Template*> QueuePlayerRight;  // 4
  std::vector<PlayersPointRoot> PointRoot;                // 6, index stage - 1
  std::vector<Players> Player;                            // 6, index stage - 1

  // --- state ---
  VisitorList QueuePlayerPoolsLeft, QueuePlayerPoolsRight;
  // Each stage's queue list: created and not yet admitted, in order of creation.
  VisitorList PlayerPools_Lv1, PlayerPools_Lv2, PlayerPools_Lv3, PlayerPools_Lv4, PlayerPools_Lv5,
      PlayerPools_Lv6;
  // Each stage's rider list: admission clears it first, so it holds the latest rider.
  VisitorList Lv1_In, Lv2_In, Lv3_In, Lv4_In, Lv5_In, Lv6_In;
  int indexLeft = 0;
  int indexRight = 0;
  // The ride frame that the last speed-up of each stage passed in (stages 1 and 6 spin it).
  engine::GameObject* root = nullptr;
  engine::GameObject *root2 = nullptr, *root3 = nullptr, *root4 = nullptr, *root5 = nullptr,
                     *root6 = nullptr;

  PlayerManager();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Starts spawn timers: "All" for stages 1 to 6, anything else ("Singlen") for stage `lv`.
  void InitPlayerAction(std::string_view action, LV lv);

  // --- one stage, by index 0 .. 5 ---
  VisitorList& QueueList(int stage);
  VisitorList& RiderList(int stage);
  // Starts the stage's repeating spawn step if its build state allows it.
  void TimeInstantiatePlayer(int stage);
  // One spawn step.
  void InstantiatePlayer(int stage);
  // Creates the replacement figure after a fall.
  void InstantiateDeathPlayer(int stage);
  // Speed-up on (a tap burst when IsOpenAllSpeed, the speed reward's per-frame boost otherwise)
  // and off.
  void PlayerInOPenSpeed(int stage, engine::GameObject* root, bool IsOpenAllSpeed);
  void PlayerInCloseSpeed(int stage);
  // The ride frame last passed in for the stage.
  engine::GameObject*& FrameRoot(int stage);

  // --- the named per-stage members ---
  void TimeInstantiateLv1Player() { TimeInstantiatePlayer(0); }
  void TimeInstantiateLv2Player() { TimeInstantiatePlayer(1); }
  void TimeInstantiateLv3Player() { TimeInstantiatePlayer(2); }
  void TimeInstantiateLv4Player() { TimeInstantiatePlayer(3); }
  void TimeInstantiateLv5Player() { TimeInstantiatePlayer(4); }
  void TimeInstantiateLv6Player() { TimeInstantiatePlayer(5); }
  void InstantiateLv1Player() { InstantiatePlayer(0); }
  void InstantiateLv2Player() { InstantiatePlayer(1); }
  void InstantiateLv3Player() { InstantiatePlayer(2); }
  void InstantiateLv4Player() { InstantiatePlayer(3); }
  void InstantiateLv5Player() { InstantiatePlayer(4); }
  void InstantiateLv6Player() { InstantiatePlayer(5); }
  void InstantiateLv1DeathPlayer() { InstantiateDeathPlayer(0); }
  void InstantiateLv2DeathPlayer() { InstantiateDeathPlayer(1); }
  void InstantiateLv3DeathPlayer() { InstantiateDeathPlayer(2); }
  void InstantiateLv4DeathPlayer() { InstantiateDeathPlayer(3); }
  void InstantiateLv5DeathPlayer() { InstantiateDeathPlayer(4); }
  void InstantiateLv6DeathPlayer() { InstantiateDeathPlayer(5); }
  void PlayerLv1InOPenSpeed(engine::GameObject* r, bool all) { PlayerInOPenSpeed(0, r, all); }
  void PlayerLv2InOPenSpeed(engine::GameObject* r, bool all) { PlayerInOPenSpeed(1, r, all); }
  void PlayerLv3InOPenSpeed(engine::GameObject* r, bool all) { PlayerInOPenSpeed(2, r, all); }
  void PlayerLv4InOPenSpeed(engine::GameObject* r, bool all) { PlayerInOPenSpeed(3, r, all); }
  void PlayerLv5InOPenSpeed(engine::GameObject* r, bool all) { PlayerInOPenSpeed(4, r, all); }
  void PlayerLv6InOPenSpeed(engine::GameObject* r, bool all) { PlayerInOPenSpeed(5, r, all); }
  void PlayerLv1InCloseSpeed() { PlayerInCloseSpeed(0); }
  void PlayerLv2InCloseSpeed() { PlayerInCloseSpeed(1); }
  void PlayerLv3InCloseSpeed() { PlayerInCloseSpeed(2); }
  void PlayerLv4InCloseSpeed() { PlayerInCloseSpeed(3); }
  void PlayerLv5InCloseSpeed() { PlayerInCloseSpeed(4); }
  void PlayerLv6InCloseSpeed() { PlayerInCloseSpeed(5); }

  // --- queue control on a list of stage visitors ---
  // Cancels the named timer, every visitor stands ("idle") and its walk pauses.
  void DOPause(VisitorList& list, std::string_view CancelInvokeName);
  // Cancels the named timer and every visitor's walk resumes (the animation stays).
  void DOPlay(VisitorList& list, std::string_view CancelInvokeName);
  // Every visitor walks on ("walk"); an empty list does nothing.
  void StartGame(VisitorList& In);
  void PlayAnimation(VisitorList& list, std::string_view animName);

  // After a speed upgrade: reveals the first hidden visitor of every stage, with its effect.
  void QueueLvUp();

  // --- the side queues ---
  void InstantiateQueuePlayerLeft();
  void InstantiateQueuePlayerRight();
  void DOPauseQueueLeft();
  void DOPauseQueueRight();
  void PlayQueueLeftAnimation(std::string_view animName);
  void PlayQueueRightAnimation(std::string_view animName);
  // The template index of the n-th side-queue visitor (n from 1) on the left:
  // 0,0,0,0,1,1,1,1,2,2,3,3,3 ...; the right side uses 3 minus it.
  static int SideQueueTemplate(int n);

  // --- the parts of a stage visitor (see the structure above); nullptr when missing ---
  static engine::PathTween* PathOf(engine::GameObject& visitor);
  static PlayerWaterPark* BehaviourOf(engine::GameObject& visitor);
  static engine::Animator* ModelOf(engine::GameObject& visitor);
  static engine::GameObject* BodyOf(engine::GameObject& visitor);
  static bool BodyShown(engine::GameObject& visitor);

  // Removes `visitor` from `list`; a visitor the list does not hold is left alone.
  static void Remove(VisitorList& list, const engine::GameObject* visitor);

 private:
  enum class QueueSide { Left, Right };
  void SideQueueStep(QueueSide side);
  void PauseSideQueue(VisitorList& list, const char* timerName);
  const engine::Template& Required(const std::vector<const engine::Template*>& list,
                                   std::size_t index, const char* field) const;
};
