// The scene's root objects.
#include "scene/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/Camera.h"
#include "engine/present/AudioSource.h"
#include "engine/present/FrontEndFeed.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Logger.h"
#include "game/panel/MainPanel.h"
#include "game/platform/SolimHelper.h"
#include "game/presentation/AndroidHapticFeedback.h"
#include "game/presentation/AudioController.h"
#include "game/presentation/LandscapeCameraFit.h"
#include "game/presentation/SafeAreaCameraHelper.h"
#include "game/presentation/SafeAreaCanvas.h"
#include "game/startup/Controller.h"
#include "scene/CityBuilder.h"
#include "scene/CoinFlightsBuilder.h"
#include "scene/MainPanelBuilder.h"
#include "scene/ParkBuilder.h"
#include "scene/RewardsBuilder.h"
#include "scene/WorldRootsBuilder.h"

namespace scene {

namespace {
// On a phone with ears the park's camera opens up, so the taller, notched screen still shows
// the park's width.
constexpr float kEarsFieldOfView = 62;
}  // namespace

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
  // The panel fits the screen's safe area (after everything in it is built: its content moves
  // into the inset area as the scene wakes).
  panel.AddComponent<SafeAreaCanvas>();
  if (auto* camera = s.FindObjectOfType<engine::Camera>(true)) {
    camera->gameObject().AddComponent<SafeAreaCameraHelper>()->fieldOfView = kEarsFieldOfView;
    // A landscape window keeps the street above the upgrade bar.
    auto* fit = camera->gameObject().AddComponent<LandscapeCameraFit>();
    if (auto* mainPanel = panel.GetComponent<MainPanel>(); mainPanel && mainPanel->Root) {
      fit->cover = mainPanel->Root->GetComponent<engine::RectTransform>();
    }
  }
  BuildCoinFlights(s, templates, *controller);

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
