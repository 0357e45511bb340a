// The options of the front end's commands, which the shared command line does not know:
//   --after SECONDS   game time to run before the picture (screenshot)
//   --size WxH        the picture's or the window's size in pixels
//   --scenario FILE   a scenario script run before the picture or the window opens
//   --frames N        play: quit after N frames (for tests); framebench: frames measured
//   --crowd N         framebench, screenshot: N visitor figures (and their rides) standing in
//                     for a full park
//   --overlay         play: start with the developer overlay open
//   --shot FILE       play (with --frames): the last frame drawn as a PNG
// They may stand anywhere after the command. Extract() takes them out of the argument list, so
// what is left goes to the shared parser.
#pragma once

#include <string>
#include <vector>

namespace app {

struct FrontEndOptions {
  double after = 0;
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;
  std::string scenarioFile;
  int frames = -1;
  int crowd = -1;
  bool overlay = false;
  std::string shotFile;

  // False, with a message in `error`, for a missing or bad value.
  static bool Extract(std::vector<std::string>& argv, FrontEndOptions& out, std::string& error);
  // "WxH" with both between 16 and 8192.
  static bool ParseSize(const std::string& text, int& width, int& height);
};

// The usage lines of the front end's commands and options.
extern const char* const kFrontEndUsage;

}  // namespace app
