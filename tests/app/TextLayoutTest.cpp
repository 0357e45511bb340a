// Text layout: lines, wrapping, alignment, rich-text tags, UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "app/FontAtlas.h"
#include "app/TextLayout.h"

namespace {

// The atlas is built on the first call and then shared by every test in this file, so it is handed
// out as const.
const app::FontAtlas& Font() {
  static app::FontAtlas font(app::FontAtlas::DefaultFontPath());
  return font;
}

app::TextLayout Lay(std::string_view text, app::TextStyle style = {}) {
  app::TextLayout layout;
  layout.Layout(Font(), text, style);
  return layout;
}

TEST(TextLayout, OneLineHasOneGlyphPerVisibleLetter) {
  // Six characters less the space make the five glyphs expected.
  auto t = Lay("Lv. 12");
  EXPECT_EQ(t.lineCount(), 1);
  EXPECT_EQ(t.glyphs().size(), 5u);  // the space has no quad
  EXPECT_GT(t.width(), 0);
}

TEST(TextLayout, ABreakStartsALineBelow) {
  auto t = Lay("A\nA");
  ASSERT_EQ(t.lineCount(), 2);
  ASSERT_EQ(t.glyphs().size(), 2u);
  // Layout y runs up: the second letter's top edge, y1, must be below the first one's bottom edge,
  // y0.
  EXPECT_LT(t.glyphs()[1].y1, t.glyphs()[0].y0);
}

TEST(TextLayout, LongTextWrapsAtSpacesWithinTheWidth) {
  app::TextStyle style;
  style.wrapWidth = 80;
  auto t = Lay("coins coins coins coins", style);
  EXPECT_GT(t.lineCount(), 1);
  for (const auto& g : t.glyphs()) EXPECT_LE(g.x1, 80 + 0.5f);
}

TEST(TextLayout, CentredLinesSitInTheMiddleOfTheAlignWidth) {
  app::TextStyle style;
  style.align = app::HorizontalAlign::Center;
  style.alignWidth = 200;
  auto t = Lay("III", style);
  // The line's middle is taken from its outermost glyph edges and should fall at half of
  // alignWidth, 200 / 2 = 100.
  float left = t.glyphs().front().x0, right = t.glyphs().back().x1;
  EXPECT_NEAR((left + right) / 2, 100, 3);
}

TEST(TextLayout, AColourTagColoursOnlyItsLetters) {
  app::TextStyle style;
  style.color = {1, 1, 1, 1};
  // The tags themselves leave no glyphs, so only a, b and c remain. The closing tag must bring
  // back the style's own colour, which c shows.
  auto t = Lay("a<color=#ff0000>b</color>c", style);
  ASSERT_EQ(t.glyphs().size(), 3u);
  EXPECT_EQ(t.glyphs()[0].color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(t.glyphs()[1].color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(t.glyphs()[2].color, (engine::Color{1, 1, 1, 1}));
}

TEST(TextLayout, ASizeTagScalesItsLetters) {
  auto small = Lay("H");
  // The ratio of 2 expected below holds for a default style size of 14, so changing that default
  // means changing this tag as well.
  auto big = Lay("<size=28>H</size>");
  ASSERT_EQ(big.glyphs().size(), 1u);
  float hs = small.glyphs()[0].y1 - small.glyphs()[0].y0;
  float hb = big.glyphs()[0].y1 - big.glyphs()[0].y0;
  EXPECT_NEAR(hb / hs, 2.0f, 0.05f);
}

TEST(TextLayout, AnUnknownTagIsShownAsText) {
  // All six characters of the unknown tag are drawn, brackets included. With richText off even a
  // known tag is plain text, so <b> gives three glyphs.
  EXPECT_EQ(Lay("<wave>").glyphs().size(), 6u);
  app::TextStyle plain;
  plain.richText = false;
  EXPECT_EQ(Lay("<b>", plain).glyphs().size(), 3u);
}

TEST(TextLayout, Utf8IsDecodedAndBrokenBytesAreMarked) {
  std::vector<char32_t> out;
  // C3 A9 decodes to U+00E9 and E2 82 AC to U+20AC. FF can't occur in UTF-8 and becomes the
  // replacement mark U+FFFD. The literal is split before the a because a is a hex digit and would
  // otherwise be read as part of the \xAC escape.
  app::TextLayout::DecodeUtf8(
      "\xC3\xA9\xE2\x82\xAC"
      "a\xFF",
      out);
  EXPECT_EQ(out, (std::vector<char32_t>{0xE9, 0x20AC, 'a', 0xFFFD}));
}

struct ColorCase {
  const char* name;
  const char* text;
  bool ok;
  engine::Color color;
};
// GoogleTest finds this by the argument's namespace, so it must stay in the same one as ColorCase.
void PrintTo(const ColorCase& c, std::ostream* os) {
  *os << c.name;
}
class ParseColor : public ::testing::TestWithParam<ColorCase> {};
TEST_P(ParseColor, ReadsTheTagValue) {
  engine::Color c;
  EXPECT_EQ(app::TextLayout::ParseColor(GetParam().text, c), GetParam().ok);
  // After a failed parse the colour is not looked at, so the failing cases leave theirs empty.
  if (GetParam().ok) {
    EXPECT_EQ(c, GetParam().color);
  }
}
// Six digits leave alpha at 1, while eight carry it in the last pair: 80 in hex is 128, hence 128
// / 255. Quotes round a value are dropped before it is read.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseColor,
    ::testing::Values(ColorCase{"SixDigits", "#ff0000", true, {1, 0, 0, 1}},
                      ColorCase{"EightDigitsWithAlpha", "#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
                      ColorCase{"ThreeDigits", "#fff", true, {1, 1, 1, 1}},
                      ColorCase{"Named", "red", true, {1, 0, 0, 1}},
                      ColorCase{"Quoted", "\"#000000\"", true, {0, 0, 0, 1}},
                      ColorCase{"TwoDigits", "#12", false, {}},
                      ColorCase{"UnknownName", "nocolour", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
