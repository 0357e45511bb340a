// The scene-level hub of the game: the start-up sequence, pause and quit handling, the coloured
// debug log line and the cloning of objects and templates.
#pragma once

#include <string_view>

class Controller {
 public:
  // One yellow debug line with the controller's fixed prefix.
  static void Log(std::string_view info);
};
