// The main panel area of the scene: its canvas and, along the bottom of the screen, the bar of
// the three upgrade buttons (tools, speed, garbage), each with its background, level text,
// price text and press animation. What a scene editor would hold for that part of the UI.
#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace scene {

// Builds "MainPanel" under `uiRoot`:
//   MainPanel                      Canvas, CanvasScaler
//     UpgradePanel                 the bar at the bottom (the buttons' container)
//       ToolsButton / SpeedButton / GarbageButton
//                                  Image (background), Button, Animator, ItemButton
//         Title, LvText, LvPrice   Text
// Returns the MainPanel object.
engine::GameObject& BuildMainPanel(engine::Scene& s, engine::GameObject& uiRoot);

}  // namespace scene
