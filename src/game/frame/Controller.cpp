// The controller's debug line.
#include "game/frame/Controller.h"

#include <string>

#include "engine/core/Debug.h"

// Puts the text between a fixed prefix and a closing colour tag, then logs it unconditionally.
void Controller::Log(std::string_view info) {
  std::string line = "<color=#FFFF00>[TARWIN][LevelAchievementController][Log line:999] ";
  line += info;
  line += "</color>";
  engine::Debug::Log(line);
}
