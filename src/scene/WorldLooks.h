// How each of the four worlds looks, for the builders that show it: the world roots (ground,
// scenery, sky, the effect at the tram stop) and the main panel (the world popup's swatches and
// the caption of the world on show). One table, so a world's colours agree wherever they appear.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "game/frame/SecenesType.h"

namespace scene {

struct WorldLook {
  SecenesType world;
  const char* caption;  // what the player reads: "Meadow"
  engine::Color ground;
  engine::Color sky;
  // The scenery: tree crowns (or cacti, or lanterns) and their stems.
  engine::Color crown;
  engine::Color stem;
  // The sparkle at the tram stop when it pays.
  engine::Color effect;
};

inline const std::array<WorldLook, 4>& WorldLooks() {
  using engine::Color;
  static const std::array<WorldLook, 4> looks = {{
      {SecenesType::World_1, "Meadow", Color::FromBytes(120, 200, 90),
       Color::FromBytes(140, 204, 247), Color::FromBytes(40, 130, 60),
       Color::FromBytes(120, 80, 50), Color::FromBytes(255, 230, 90)},
      {SecenesType::World_2, "Desert", Color::FromBytes(236, 200, 128),
       Color::FromBytes(255, 210, 150), Color::FromBytes(70, 160, 80),
       Color::FromBytes(190, 90, 60), Color::FromBytes(255, 150, 60)},
      {SecenesType::World_3, "Snowfield", Color::FromBytes(232, 240, 250),
       Color::FromBytes(196, 220, 242), Color::FromBytes(150, 190, 215),
       Color::FromBytes(110, 90, 80), Color::FromBytes(170, 230, 255)},
      {SecenesType::World_4, "Twilight", Color::FromBytes(96, 84, 150),
       Color::FromBytes(40, 40, 96), Color::FromBytes(255, 120, 200),
       Color::FromBytes(60, 200, 210), Color::FromBytes(230, 120, 255)},
  }};
  return looks;
}

// The look of `world` (the first world's for a value that is no world).
inline const WorldLook& LookOf(SecenesType world) {
  for (const WorldLook& l : WorldLooks()) {
    if (l.world == world) return l;
  }
  return WorldLooks()[0];
}

}  // namespace scene
