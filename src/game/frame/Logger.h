// The game's second log channel. Ordinary lines go to the debug log; warning, error and
// exception lines are dropped on purpose: the platform bridges trace through LogError, and those
// traces are for a developer's device build, not for the shipped game.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class Logger : public engine::Component {
 public:
  static void Log(std::string_view info);
  static void Log(std::string_view info, const engine::GameObject* context);
  static void LogWarning(std::string_view) {}
  static void LogWarning(std::string_view, const engine::GameObject*) {}
  static void LogError(std::string_view) {}
  static void LogError(std::string_view, const engine::GameObject*) {}
  static void LogException(std::string_view) {}
  static void LogException(std::string_view, const engine::GameObject*) {}
};
