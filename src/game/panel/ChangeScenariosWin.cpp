// The world popup's buttons and their colours.
#include "game/panel/ChangeScenariosWin.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "game/frame/SaveKeys.h"

namespace {
// The three touchable states share one colour, so hovering or pressing does not change the tint;
// only a disabled button looks different, in translucent white.
engine::ColorBlock Colors(engine::Color main) {
  engine::ColorBlock c;
  c.normalColor = c.highlightedColor = c.pressedColor = main;
  c.disabledColor = engine::Color::FromBytes(255, 255, 255, 150);
  c.colorMultiplier = 1;
  c.fadeDuration = 0.1f;
  return c;
}
}  // namespace

const engine::ColorBlock ChangeScenariosWin::kCurrentColors =
    Colors(engine::Color::FromBytes(134, 197, 255, 255));
const engine::ColorBlock ChangeScenariosWin::kOtherColors = Colors({1, 1, 1, 1});

ChangeScenariosWin* ChangeScenariosWin::Instance = nullptr;
ENGINE_STATIC_RESET(ChangeScenariosWin_Instance, [] { ChangeScenariosWin::Instance = nullptr; });

void ChangeScenariosWin::Awake() {
  Instance = this;
  Init();
}

void ChangeScenariosWin::OnDestroy() {
  // A newer window may have taken Instance in its own Awake; destroying the older one must not
  // clear that.
  if (Instance == this) Instance = nullptr;
}

void ChangeScenariosWin::Init() {
  // Emptied first, so that a repeated Init does not list the buttons twice and shift the indices.
  SceneItemList.clear();
  for (engine::Transform* child : transform().children()) {
    if (child->gameObject().name == kNotAnItem) continue;
    SceneItemList.push_back(child->gameObject().GetComponent<engine::Button>());
  }
  // A saved name that is no world, or "None", leaves the buttons as the scene drew them.
  auto world = ParseSecenesType(SaveKeys::CurrentWorld());
  if (world && *world != SecenesType::None) RefreshUIState(*world);
}

void ChangeScenariosWin::RefreshUIState(SecenesType _secenesType) {
  for (std::size_t i = 0; i < SceneItemList.size(); ++i) {
    engine::Button* b = SceneItemList[i].get();
    if (!b) continue;
    // List indices start at 0 and worlds at 1: World_2 matches the button at index 1.
    const bool current = static_cast<int>(i) + 1 == static_cast<int>(_secenesType);
    b->interactable = current;
    b->colors = current ? kCurrentColors : kOtherColors;
  }
}
