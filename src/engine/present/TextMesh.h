// Text placed in the 3D world (a rising coin label, a price over a stand): the string, its
// colour, size and which point of the text sits on the object's position. Colour fades work on
// `color` through getter/setter lambdas.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TextAnchor.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  // Font pixel size; 0: the font's own size.
  int fontSize = 0;
  // World units per font unit.
  float characterSize = 1;
  float lineSpacing = 1;
  // Which of the nine points of the text block sits on the object's position.
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  // Empty: the renderer's default font.
  std::string font;
};

}  // namespace engine
