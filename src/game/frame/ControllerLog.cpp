// The controller's debug line and its switch.
#include "game/frame/ControllerLog.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/StaticRegistry.h"

// Builds one prefixed debug line while a process-wide switch is on; a static reset turns that
// switch back on.
bool ControllerLog::IsOpenTestLog = true;
ENGINE_STATIC_RESET(ControllerLog_IsOpenTestLog, [] { ControllerLog::IsOpenTestLog = true; });

void ControllerLog::Log(std::string_view info) {
  // Leaves before any string is built.
  if (!IsOpenTestLog) return;
  std::string line = "<color=#FFFF00>[TARWIN][LevelAchievementController][Log line:999] ";
  line += info;
  line += "</color>";
  engine::Debug::Log(line);
}
