// Names of the save-open outcomes, for logs and the developer overlay.
#include "engine/save/SaveOpenReport.h"

namespace engine {

// Holds the shared wording for a save in use and maps each open status to a short fixed name.
const char* const kSaveInUseText =
    "The game is already running (or another program is using your saved game).";

const char* SaveOpenStatusName(SaveOpenStatus status) {
  switch (status) {
    case SaveOpenStatus::Opened:
      return "opened";
    case SaveOpenStatus::Created:
      return "created";
    case SaveOpenStatus::Restored:
      return "restored";
    case SaveOpenStatus::StartedFresh:
      return "started-fresh";
    case SaveOpenStatus::Locked:
      return "locked";
    case SaveOpenStatus::Unavailable:
      return "unavailable";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "opened";
}

}  // namespace engine
