// The settings of the front end's commands, as the command line (src/cli) reads them:
//   after       game time to run before the picture (screenshot)
//   width/height the picture's or the window's size in pixels (portrait by default; `play`
//               without a size fits a portrait window to the display)
//   scenarioFile a scenario script run before the picture or the window opens
//   frames      play: quit after N frames (for tests); framebench: frames measured
//   crowd       framebench, screenshot: N visitor figures (and their rides) standing in for a
//               full park (framebench: 250 unless a scenario sets the park up)
//   overlay     play: start with the developer overlay open
//   shotFile    play (with frames): the last frame drawn as a PNG
//   renderScale the 3D's part of the screen's width and height (0.25 to 1); 0 keeps the 3D
//               within 720 x 1280's pixels (SceneRenderer::DefaultRenderScale)
//   passes      framebench: time each pass of the frame apart (slower frames, for finding
//               where the time goes)
//   program     how the player called the program, so messages suggest commands that work as
//               typed
#pragma once

#include <string>

namespace app {

struct FrontEndOptions {
  double after = 0;
  int width = 1080;
  int height = 1920;
  bool sizeGiven = false;
  std::string scenarioFile;
  int frames = -1;
  int crowd = -1;
  bool overlay = false;
  std::string shotFile;
  double renderScale = 0;
  bool passes = false;
  std::string program = "tycoon";
};

}  // namespace app
