// The scene's root objects.
#include "scene/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/present/AudioSource.h"
#include "engine/present/FrontEndFeed.h"
#include "game/frame/Logger.h"
#include "game/platform/SolimHelper.h"
#include "game/presentation/AndroidHapticFeedback.h"
#include "game/presentation/AudioController.h"
#include "game/startup/Controller.h"
#include "scene/CityBuilder.h"
#include "scene/MainPanelBuilder.h"
#include "scene/ParkBuilder.h"
#include "scene/WorldRootsBuilder.h"
#include "scene/RewardsBuilder.h"

namespace scene {

void BuildGameScene(engine::Scene& s, engine::TemplateLibrary& templates) {
  engine::Scene::BuildScope build(s);
  engine::GameObject& game = s.CreateObject("Game");
  game.AddComponent<Logger>();
  engine::GameObject& ui = s.CreateObject("UIRoot");
  auto* controller = game.AddComponent<Controller>();
  controller->UIRoot = &ui;
  engine::GameObject& panel = BuildMainPanel(s, ui);
  BuildPark(s, templates);
  BuildCity(s, templates, &ui);
  BuildWorldRoots(s);
  BuildRewards(s, ui, panel);

  // The hub's object: the native plugin sends its replies to this name.
  s.CreateObject("SolimHelper").AddComponent<SolimHelper>();

  engine::GameObject& audio = s.CreateObject("Audio");
  auto* music = audio.AddComponent<engine::AudioSource>();
  music->clip = "park_theme";
  music->loop = true;
  audio.AddComponent<AudioController>()->MainSource = music;
  // The front end plays the music of the same source the game switches.
  s.System<engine::FrontEndFeed>().music = music;

  // The phone's vibrator, set up before anything asks for a vibration.
  s.CreateObject("Haptics").AddComponent<AndroidHapticFeedback>();
}

}  // namespace scene
