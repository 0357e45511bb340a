// Ornament names.
#include "game/city/Ornamental.h"

// Gives each ornament kind the name used in save keys and tells real kinds from none. Changing a
// returned string would leave levels saved under the old name unread.
const char* OrnamentalName(Ornamental o) {
  switch (o) {
    case Ornamental::Ballon:
      return "Ballon";
    case Ornamental::SnackCar:
      return "SnackCar";
    case Ornamental::Security:
      return "Security";
    case Ornamental::Tree:
      return "Tree";
    case Ornamental::none:
      break;
  }
  return "none";
}

bool IsOrnament(Ornamental o) {
  return o == Ornamental::Ballon || o == Ornamental::SnackCar || o == Ornamental::Security ||
         o == Ornamental::Tree;
}
