// A park visitor's behaviour, written once for all six stages: it steers the visitor through
// its stage by the trigger zones along the path, decides the fall into the water, runs the
// fall, and pays the ticket at the end of the ride. The stage-named classes
// PlayerWaterPark_LV1 .. _LV6 (PlayerWaterPark_LV.h) only pick the stage.
//
// It sits on the first child of the visitor's root (see PlayerManager.h for the whole
// visitor). The scene's template sets:
//   animator             the visitor's animated model (child 0 of this object)
//   particleSystem       the splash after a fall
//   PlayerSpeedSystem    the speed effect object, switched on and off by the boosts
//   QueuePlayerInSystem  the effect played when a hidden visitor is revealed
// The zones are triggers on the stage's layer "3D-Trigger-Lvn", told apart by tag: "Veer"
// (turn to the zone's rotation), "Queue" (admission), "Jump" (jump on leaving; any layer),
// "DeathTrigger" (fall chance), "EndGame" (pay; the zone's object anchors the "+" label; a
// visitor whose fall is decided ignores it) and "Destroy" (leave the scene).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/waterpark/ParkStage.h"
#include "game/waterpark/PlayerState.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace engine

class PlayerWaterPark : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  engine::ParticleSystem* particleSystem = nullptr;
  engine::GameObject* PlayerSpeedSystem = nullptr;
  engine::ParticleSystem* QueuePlayerInSystem = nullptr;
  PlayerState playerState = PlayerState::Default;
  // Scratch list of the hidden-queue check.
  std::vector<engine::Ref<engine::GameObject>> temp;

  // The stage this visitor belongs to, 0 .. 5.
  int stageIndex() const { return stage_->index; }
  const ParkStage& stage() const { return *stage_; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The fall, in three delayed steps: the drop, the splash, the removal.
  void Death();
  void PlayParticleSystem();
  void DestroyPlayer();
  // The income of one ride, its "+" label following `anchor`.
  void IncreaseCoins(engine::GameObject& anchor);
  // TempCoins against the current level-up's LvExperience, at most 1.
  float m_getPercent() const;

 protected:
  explicit PlayerWaterPark(int stageIndex);

 private:
  // The visitor's root: the object the manager's lists hold.
  engine::GameObject& OwnRoot() const;
  // Ends a wave whose visible visitors are all used up: the hidden rest is dropped.
  void HiddenQueueCheck();
  void Admission();
  void EndOfRide(engine::GameObject& zone);
  void FallChance();
  void LeaveScene();
  // Resumes the stage's queue and restarts its spawn timer when the queue is empty.
  void ResumeQueue();

  const ParkStage* stage_;
};
