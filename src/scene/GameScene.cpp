// The scene's root objects.
#include "scene/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "game/frame/Controller.h"
#include "game/frame/Logger.h"

namespace scene {

void BuildGameScene(engine::Scene& s, engine::TemplateLibrary& /*templates*/) {
  engine::Scene::BuildScope build(s);
  engine::GameObject& game = s.CreateObject("Game");
  game.AddComponent<Logger>();
  engine::GameObject& ui = s.CreateObject("UIRoot");
  auto* controller = game.AddComponent<Controller>();
  controller->UIRoot = &ui;
}

}  // namespace scene
