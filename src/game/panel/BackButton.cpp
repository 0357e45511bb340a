// The back key on close buttons.
#include "game/panel/BackButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "engine/ui/UISystem.h"

namespace {
// The frame whose back press a back button used, or -1.
std::int64_t g_usedFrame = -1;
}  // namespace

ENGINE_STATIC_RESET(BackButton_UsedFrame, [] { g_usedFrame = -1; });

void BackButton::Start() {
  button = GetComponent<engine::Button>();
}

void BackButton::OnEnable() {
  enabledFrame_ = scene().time().frameCount;
}

void BackButton::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (enabledFrame_ == scene().time().frameCount) return;  // the press that showed it
  OnBack();
}

void BackButton::OnBack() {
  engine::Button* b = button.get();
  if (!b || !b->IsInteractable()) return;
  if (scene().System<engine::UISystem>().Tap(*b)) g_usedFrame = scene().time().frameCount;
}

bool BackButton::TookBackPress() {
  engine::Scene* s = engine::Scene::Current();
  return s && g_usedFrame == s->time().frameCount;
}
