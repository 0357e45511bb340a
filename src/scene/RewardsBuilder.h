// The timed rewards in the scene: the two minute offers, the speed offer and the minute
// countdown label in the main panel's right column of round buttons; the UFO on a layer of
// its own over the park, under the panel; and the three controllers on an object that stays on.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scene {

// Builds, with the main panel `panel` already under `uiRoot`:
//   UIRoot
//     MainPanel
//       RightButtons               the right column (made here if the panel has none)
//         MinuteReward5            slot 1: Image, Button, Animator (In, Out), InOutPose,
//         MinuteReward15           slot 2:   TimerMinuteReward; children Title, Caption (Text)
//         SpeedRewardButton        slot 3, hidden until offered: Image, Button; children
//                                  Title, Caption, ProcessTrack, Process (filled Image)
//         Timer                    the countdown label beside slot 1: Image, Animator,
//                                  InOutPose, Timer; child TimerText (Text)
//       CoinsAnimPoint             where reward coin flights start (made here if missing)
//     UFOCanvas                    Canvas (below the panel), CanvasScaler
//       UFORoot                    the flight area's centre
//         UFO                      hidden until it flies: Image, Button, PathTween, UFO;
//                                  children Dome, Light1 .. Light3 (Image)
//   Rewards                        CountdownTimeController, SpeedRewardController, UFOController
// Returns the Rewards object.
engine::GameObject& BuildRewards(engine::Scene& s, engine::GameObject& uiRoot,
                                 engine::GameObject& panel);

}  // namespace scene
