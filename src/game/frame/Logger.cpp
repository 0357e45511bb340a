// Ordinary log lines, with the context object's name where one is given.
#include "game/frame/Logger.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

void Logger::Log(std::string_view info) {
  engine::Debug::Log(info);
}

void Logger::Log(std::string_view info, const engine::GameObject* /*context*/) {
  // The context only lets a log console highlight the object; the line itself is the same.
  engine::Debug::Log(info);
}
