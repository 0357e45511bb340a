// A park stage: its saved build state, looks, flag, build effects and speed-ups.
#include "game/waterpark/LVController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/present/Animator.h"
#include "engine/present/ParticleSystem.h"
#include "game/frame/SaveKeys.h"
#include "game/waterpark/PlayerManager.h"

namespace {

// The key for lv2 is the prefix followed by "lv2". A stage value outside the enum has an empty
// name and would use the bare prefix.
std::string StateKey(::LV lv) {
  return std::string(SaveKeys::LVStatePrefix) + LVName(lv);
}

void Show(engine::GameObject* look, bool on) {
  if (look) look->SetActive(on);
}

}  // namespace

// Invoke finds the delayed fireworks by this text, so it must match the name used in
// PlayLvUpEffects.
LVController::LVController() {
  RegisterMethod("PlayLvUpFireworksEffects", [this] { PlayLvUpFireworksEffects(); });
}

void LVController::Awake() {
  // The children must be found first, because restoring the state switches them on and off.
  GetRoot();
  InitChangeItemState();
}

void LVController::GetRoot() {
  // Only direct children are searched, by exact name. A look that isn't found stays null, and Show
  // then skips it.
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& obj = child->gameObject();
    if (obj.name == "Build") build = &obj;
    if (obj.name == "Unbuild") unnuild = &obj;
  }
}

void LVController::InitChangeItemState() {
  std::string saved = engine::Services::Save().GetString(StateKey(LV), "UnBuild");
  // A stage set to Default stands whatever the save says. Otherwise a missing save reads as
  // "UnBuild", and restoring plays no build effects and writes nothing back.
  if (saved == "Build" || LVState == ::LVState::Default) {
    Show(build, true);
    Show(unnuild, false);
    if (LVState != ::LVState::Default) LVState = ::LVState::Build;
  } else if (saved == "UnBuild") {
    Show(build, false);
    Show(unnuild, true);
    LVState = ::LVState::UnBuild;
  } else {
    // Any other saved text: the stage stands, as one that is always there.
    Show(build, true);
    Show(unnuild, false);
    LVState = ::LVState::Default;
  }
}

// The leading :: is needed because the members LV and LVState hide the enums of the same names.
void LVController::SetItemState(::LVState state) {
  LVState = state;
  switch (state) {
    case ::LVState::UnBuild:
      Show(build, false);
      Show(unnuild, true);
      break;
    case ::LVState::Build:
      PlayLvUpEffects();
      Show(build, true);
      Show(unnuild, false);
      if (PlayerManager::Instance) PlayerManager::Instance->InitPlayerAction("Singlen", LV);
      break;
    // Default leaves both looks as they are; only the state and its save change.
    case ::LVState::Default:
      break;
  }
  engine::Services::Save().SetString(StateKey(LV), LVStateName(state));
}

void LVController::PlayLvUpEffects() {
  if (SmokeEffects) SmokeEffects->Play();
  // The fireworks follow the smoke by two seconds.
  Invoke("PlayLvUpFireworksEffects", 2.0f);
}

void LVController::PlayLvUpFireworksEffects() {
  if (FireworksEffects) FireworksEffects->SetActive(true);
}

void LVController::SetStateFlag(bool isOpen) {
  if (LvStateFlag) LvStateFlag->SetActive(isOpen);
}

bool LVController::GetFlagState() const {
  return LvStateFlag && LvStateFlag->activeSelf();
}

void LVController::OnPlayFrameAnima(::LV lV, bool IsOpenAllSpeed) {
  // A stage without a ride frame animation takes no part in speed-ups.
  if (!FrameAnima) return;
  // A tap restarts the effect at normal speed without checking the build state here;
  // FollowCameraEffects::TouchStage turns unbuilt stages away before calling. The other path
  // checks the state itself and plays at speed 4.
  if (IsOpenAllSpeed) {
    FrameAnima->Play("cube");
    if (SpeedEffects) {
      // Off and on again restarts the effect from its beginning.
      SpeedEffects->gameObject().SetActive(false);
      SpeedEffects->gameObject().SetActive(true);
      SpeedEffects->SetPlaybackSpeed(1);
      SpeedEffects->Play();
    }
  } else if (LVState == ::LVState::Build || LVState == ::LVState::Default) {
    if (SpeedEffects) {
      SpeedEffects->SetPlaybackSpeed(4);
      SpeedEffects->Play();
    }
  }
  int stage = static_cast<int>(lV);
  // Only lv1 to lv6, values 0 to 5, are passed on; lv7 would be 6 and is dropped.
  if (stage >= 0 && stage < 6 && PlayerManager::Instance) {
    PlayerManager::Instance->PlayerInOPenSpeed(stage, FrameStrategy, IsOpenAllSpeed);
  }
}
