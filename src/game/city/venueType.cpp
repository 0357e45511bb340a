// Venue names.
#include "game/city/venueType.h"

// The saved level's key contains this name, so changing it loses saved levels.
const char* venueTypeName(venueType t) {
  return t == venueType::character ? "character" : "none";
}
