// The controller's coloured debug line, kept in the frame so every subsystem can write it
// without reaching up to the start-up controller (which depends on all of them). The line's
// text is fixed: log readers and the tests look for its prefix.
#pragma once

#include <string_view>

class ControllerLog {
 public:
  // One yellow debug line with the controller's fixed prefix, while IsOpenTestLog is set.
  static void Log(std::string_view info);

  // The controller's switch for its debug line; on at every start.
  static bool IsOpenTestLog;
};
