// One park stage: its build state (loaded on creation, saved on every change), its two looks,
// its build flag, its build and speed effects and its ride frame. Building it plays the smoke,
// the fireworks 2 s later and starts the stage's visitors.
//
// How the scene wires it: the component sits on the stage root, a direct child of the
// WaterParkWordManager's object whose name contains "LV" ("LV1" ...). The root's direct
// children named "Build" (the ride) and "Unbuild" (the construction site) are found by name.
// The scene sets:
//   LV                the stage (lv1 .. lv6)
//   LVState           the editor state: Default for a stage that is always there; any other
//                     value is replaced by the saved state on creation
//   LvStateFlag       the flag object shown on an unlocked, unbuilt stage
//   SmokeEffects      particle effect played at the build
//   SpeedEffects      particle effect of the speed-ups (its object is switched off and on to
//                     restart it)
//   FireworksEffects  object switched on 2 s after the build
//   FrameAnima        the ride frame's animator (state "cube"); without it no speed-up at all
//   FrameStrategy     the ride frame object; stages 1 and 6 spin its Rotation faster
#pragma once

#include "engine/core/Component.h"
#include "game/waterpark/LV.h"
#include "game/waterpark/LVState.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace engine

class LVController : public engine::Component {
 public:
  // The member names are the type names, as the scene knows them; hence the ::.
  ::LV LV = ::LV::lv1;
  ::LVState LVState = ::LVState::UnBuild;
  engine::GameObject* LvStateFlag = nullptr;
  engine::ParticleSystem* SmokeEffects = nullptr;
  engine::ParticleSystem* SpeedEffects = nullptr;
  engine::GameObject* FireworksEffects = nullptr;
  engine::Animator* FrameAnima = nullptr;
  engine::GameObject* FrameStrategy = nullptr;

  LVController();

  void Awake() override;

  // Finds the "Build" and "Unbuild" looks among the root's direct children.
  void GetRoot();
  // Shows the look of the saved state and takes it up (saves nothing).
  void InitChangeItemState();
  // Changes the state, switches the looks (a build also plays its effects and starts the
  // visitors) and saves it.
  void SetItemState(::LVState state);
  void PlayLvUpEffects();
  void PlayLvUpFireworksEffects();
  void SetStateFlag(bool isOpen);
  bool GetFlagState() const;
  // A speed-up of the stage: a tap burst (IsOpenAllSpeed) or the speed reward's boost.
  void OnPlayFrameAnima(::LV lV, bool IsOpenAllSpeed);

  engine::GameObject* buildLook() const { return build; }
  engine::GameObject* unbuildLook() const { return unnuild; }

 private:
  engine::GameObject* build = nullptr;
  engine::GameObject* unnuild = nullptr;
};
