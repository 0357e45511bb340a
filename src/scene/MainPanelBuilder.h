// The main panel area of the scene: the game's screen over the park, laid out for a portrait
// phone (a 1080x1920 reference; the canvas scaler fits it to the real screen, a landscape
// window included). What a scene editor would hold for that part of the UI.
#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace scene {

// Builds "MainPanel" under `uiRoot`:
//   MainPanel                        Canvas, CanvasScaler, MainPanel
//     TopBar                         the level badge (Lv), the level-up bar (ProcessBar with
//                                    ProcessFill and ProcessText), LvUpButton (Label, Highlight),
//                                    the coin counter (CoinsSlot/CoinsCounter with CoinsIcon and
//                                    CoinsText) and the world's caption
//     LeftButtons                    round buttons, one every 170 units down from the top:
//                                    ChangeScenarBtn, OrnamentalBtn (each Label, RedPoint),
//                                    SettingBtn
//     RightButtons                   the boosts' column (the city and the timed rewards fill it)
//     UpgradePanel                   the bar of the three upgrade buttons (the panel's Root):
//       ToolsButton / SpeedButton / GarbageButton   Title, LvText, LvPrice
//     CoinsAnimPoint                 where reward coin flights start
//     venueStandsPopUp, UpgradePopup, ChangeScenar, SettingPopup, ExitPopup, OfflineRewaedPopup
//                                    modal cards over a dimmed scene, hidden until opened: each
//                                    a Card with its Title and Content, and a Close button
//                                    (closed by the back key too)
// The popups' own buttons: UpgradePopup LevelUpPlain, LevelUpVideo; ChangeScenar World_1 ..
// World_4; SettingPopup AudioToggle, VibrationToggle; ExitPopup QuitButton, StayButton;
// OfflineRewaedPopup CollectButton, OfflineVideoButton. Returns the MainPanel object.
engine::GameObject& BuildMainPanel(engine::Scene& s, engine::GameObject& uiRoot);

}  // namespace scene
