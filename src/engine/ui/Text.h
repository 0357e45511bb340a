// A UI label: the string shown, in a font by name at a size, aligned in its rect, in the
// graphic colour. Rich-text colour tags are left in the string for the renderer to read.
#pragma once

#include <string>

#include "engine/core/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  // Empty: the renderer's default font.
  std::string font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool supportRichText = true;
};

}  // namespace engine
