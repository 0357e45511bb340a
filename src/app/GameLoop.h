// The desktop game: one window, the game run at the display's pace. Each frame:
//   1. SDL's events: input to the router, F1 / F11 / F2, focus and size changes, close;
//   2. the input of the frame into the scene (or to the ad overlay while an ad shows);
//   3. the game's frame with the measured frame time (clamped);
//   4. the music follows the main audio source;
//   5. the frame is drawn (with a banner while progress cannot be saved), the developer
//      overlay over it, and shown.
// Losing focus or being minimised pauses the app (the game hears it and stops running), coming
// back resumes it; closing the window, or the game asking to quit, quits the game so that it
// saves the time the player left.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "app/AdOverlay.h"
#include "app/AudioOutput.h"
#include "app/DevOverlay.h"
#include "app/FontAtlas.h"
#include "app/FrameClock.h"
#include "app/FrontEndOptions.h"
#include "app/GameWindow.h"
#include "app/InputRouter.h"
#include "app/SceneRenderer.h"
#include "app/SpriteBuffer.h"
#include "app/TextLayout.h"

namespace scene {
class GameSession;
}

namespace app {

class GameLoop {
 public:
  // Opens the window; throws std::runtime_error with a message for the player.
  GameLoop(scene::GameSession& session, const FrontEndOptions& options, std::ostream& out);
  // Runs until the window closes; the game has quit (and saved) when it returns.
  int Run();

 private:
  void HandleEvent(const SDL_Event& e);
  void SetPaused(bool paused);
  void Frame();
  // The music's volume, as the scene's front-end feed says.
  float MusicVolume();
  // Plays the sounds the scene started this frame.
  void PlayCues();
  // While progress cannot be saved (a full disk), a banner across the top of the window says
  // so, while the player can still free space before quitting.
  void PaintSaveProblem(int width, int height);
  // The window's last frame into a PNG (F12, and --shot at the end).
  void WriteWindowPng(const std::string& file);

  scene::GameSession& session_;
  FrontEndOptions options_;
  std::ostream& out_;
  GameWindow window_;
  FontAtlas font_;
  SceneRenderer renderer_;
  DevOverlay dev_;
  AdOverlay ad_;
  AudioOutput audio_;
  InputRouter input_;
  FrameClock clock_;
  SpriteBuffer overlay_;
  TextLayout noticeLayout_;
  engine::InputState adInput_;  // the taps the ad overlay gets while it shows
  bool adWasShowing_ = false;
  bool quit_ = false;
  bool focusLost_ = false;
  bool minimized_ = false;
  bool paused_ = false;
  std::int64_t frames_ = 0;
  int pictures_ = 0;
  std::string pendingPicture_;
  DevStats stats_;
  float msWindow_ = 0;
  int msFrames_ = 0;
};

}  // namespace app
