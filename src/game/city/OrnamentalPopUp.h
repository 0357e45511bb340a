// The venue-stands popup's own component, with its two caption texts (the game leaves them as
// the scene wrote them).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class OrnamentalPopUp : public engine::Component {
 public:
  engine::Ref<engine::Text> BusText;
  engine::Ref<engine::Text> TaxiText;
};
