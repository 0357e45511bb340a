// Lays a string out in lines of glyph quads: UTF-8, line breaks, word wrap at a width, left /
// centre / right alignment, line spacing, and the rich-text tags the game's labels use
// (<color=#rrggbb> or <color=#rrggbbaa> or a colour name, <size=N>, <b>, <i>, and their closing
// tags). A tag that is not one of these is shown as text, so a typo in a label is visible.
//
// The block's top-left corner is the origin, x grows right and y grows up, so every line sits
// below zero. Callers put the block where it belongs (a UI rect, a 3D label's anchor). The
// glyph list is reused from one call to the next: laying out every label every frame does not
// allocate once the lists have grown.
#pragma once

#include <string_view>
#include <vector>

#include "app/FontAtlas.h"
#include "engine/core/Math.h"

namespace app {

enum class HorizontalAlign { Left, Center, Right };

struct TextStyle {
  float pixelSize = 14;  // height of a line of the font, before line spacing
  float lineSpacing = 1;
  bool richText = true;
  engine::Color color{1, 1, 1, 1};
  // Lines longer than this break at a space (or inside a word that alone is longer); 0: only
  // at line breaks.
  float wrapWidth = 0;
  HorizontalAlign align = HorizontalAlign::Left;
  // Lines are aligned within this width; 0: within the widest line.
  float alignWidth = 0;
};

struct PlacedGlyph {
  float x0, y0, x1, y1;
  UvRect uv;
  engine::Color color;
};

class TextLayout {
 public:
  void Layout(const FontAtlas& font, std::string_view text, const TextStyle& style);

  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  // Size of the block: the widest line, and the lines' total height.
  float width() const { return width_; }
  float height() const { return height_; }
  int lineCount() const { return lineCount_; }

  // The code points of a UTF-8 string; a broken byte reads as U+FFFD.
  static void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
  // A colour from a tag value: "#rgb", "#rrggbb", "#rrggbbaa" or a colour name.
  static bool ParseColor(std::string_view value, engine::Color& out);

 private:
  struct Item {
    char32_t cp;
    engine::Color color;
    float scale;  // of the style's size, from <size>
  };
  void Parse(std::string_view text, const TextStyle& style);
  void PlaceLine(const FontAtlas& font, std::size_t begin, std::size_t end, float baseline,
                 float start, const TextStyle& style);
  float Advance(const FontAtlas& font, std::size_t i, float k) const;

  std::vector<char32_t> codepoints_;
  std::vector<Item> items_;
  std::vector<engine::Color> colorStack_;
  std::vector<float> sizeStack_;
  std::vector<std::pair<std::size_t, std::size_t>> lines_;
  std::vector<float> lineWidths_;
  std::vector<PlacedGlyph> glyphs_;
  float width_ = 0, height_ = 0;
  int lineCount_ = 0;
};

}  // namespace app
