// The colour of the sky behind the scene: where no mesh covers the view, the renderer fills the
// picture with the colour of the first enabled Sky on an active object (its own daylight blue
// when there is none). A scene with several looks (one per world, say) gives each its own Sky
// and shows one at a time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sky : public Component {
 public:
  Color color = Color::FromBytes(140, 204, 247);
};

}  // namespace engine
