// Turns a single-finger touch on a park stage into a build, when the stage shows its flag, and a
// short speed burst of the stage's ride; a touch effect follows the finger and a pointing-hand
// hint goes away at the first touch, for good: the save remembers it ("IsHandHintDone"), so the
// hand shows at a later launch only if the player never touched the screen. One burst per touch:
// the handler re-arms when the finger lifts.
//
// How the scene wires it: the component sits on the touch-effect object. The scene sets
//   uiCamera        the camera that maps the finger to the effect's position
//   particleSystes  the touch effect (cleared when the component starts)
//   hand            the pointing-hand hint
// Taps are read from ray casts through Camera::main(): the stage's tap collider sits on the
// stage root itself, which carries the LVController, and the root is tagged "WaterPake".
//
// The effect keeps its own world z and moves to where the finger's ray crosses that depth, so
// it sits right under the finger for a flat UI camera and for the tilted park camera alike.
// A touch that began on the on-screen UI taps no stage (the effect and the hint still react).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace engine

class FollowCameraEffects : public engine::Component {
 public:
  engine::Camera* uiCamera = nullptr;
  engine::ParticleSystem* particleSystes = nullptr;
  engine::GameObject* hand = nullptr;

  void Start() override;
  void Update() override;

  // True while no burst has been given for the current touch.
  bool armed() const { return switchTag; }

 private:
  // A ray-cast hit on a stage: the build (if flagged), then at most one burst per touch.
  void TouchStage(engine::GameObject& stage);
  // Puts the effect under the finger, at its own z.
  void FollowTouch();

  engine::GameObject* FollowObj = nullptr;
  int touchCount = 1;
  engine::Touch touch;
  bool switchTag = true;
};
