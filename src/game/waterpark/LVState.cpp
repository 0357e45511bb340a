// Names of the stage build states, as they are saved.
#include "game/waterpark/LVState.h"

const char* LVStateName(LVState state) {
  switch (state) {
    case LVState::Build:
      return "Build";
    case LVState::UnBuild:
      return "UnBuild";
    case LVState::Default:
      return "Default";
  }
  return "";
}
