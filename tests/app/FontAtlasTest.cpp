// The baked font: letters have metrics, missing letters fall back, the shared pictures are
// there, and a missing font file says what to install.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/FontAtlas.h"

namespace {

// The atlas is baked on the first call and then shared, so the tests that only read it pay for one
// bake. If the constructor throws, the static stays unset and the next call tries again.
const app::FontAtlas& Font() {
  static app::FontAtlas font(app::FontAtlas::DefaultFontPath());
  return font;
}

TEST(FontAtlas, LettersHaveAQuadAndAnAdvance) {
  const app::Glyph& a = Font().Find('A');
  EXPECT_TRUE(a.present);
  EXPECT_GT(a.advance, 0);
  EXPECT_GT(a.x1, a.x0);
  EXPECT_GT(a.y1, a.y0);
  EXPECT_GT(Font().ascent(), 0);
  EXPECT_LT(Font().descent(), 0);
}

TEST(FontAtlas, LatinLettersAndSignsAreBaked) {
  for (char32_t c : {U'é', U'€', U'×', U'✕'}) EXPECT_TRUE(Font().Find(c).present) << int(c);
}

TEST(FontAtlas, ALetterTheFontLacksShowsAsAQuestionMark) {
  // Addresses are compared, so the fallback has to be the very glyph stored for '?', not an equal
  // copy.
  EXPECT_EQ(&Font().Find(U'\U0001F600'), &Font().Find('?'));
}

TEST(FontAtlas, TheWhiteBlockIsFullyCovered) {
  const app::UvRect& w = Font().white();
  // u0 and v0 are fractions of the atlas, so scaling by its width and height gives the block's
  // corner pixel, the one sampled here.
  int x = static_cast<int>(w.u0 * app::FontAtlas::kWidth);
  int y = static_cast<int>(w.v0 * app::FontAtlas::kHeight);
  EXPECT_EQ(Font().pixels()[static_cast<std::size_t>(y) * app::FontAtlas::kWidth + x], 255);
}

TEST(FontAtlas, AMissingFontNamesThePackage) {
  try {
    app::FontAtlas font("/nonexistent/font.ttf");
    FAIL() << "a missing font must throw";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-comfortaa"), std::string::npos) << e.what();
  }
}

}  // namespace
