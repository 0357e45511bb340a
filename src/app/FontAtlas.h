// The game's font, baked once into one single-channel texture with stb_truetype: the printable
// ASCII and Latin-1 letters and a few signs in the game's round font, the signs that font lacks
// from a plain fallback font, the icons of the buttons (coin, tools, speed, garbage, worlds,
// stands, settings, boosts...) from an icon font at their private-use code points (Icon below),
// plus three small pictures in a strip below the letters that the rest of the drawing shares: a
// white block (plain quads sample it), a soft round dot (particles, smoke puffs, firework sparks)
// and a rounded box (UI panels and buttons drawn as nine slices). One texture for all of it means
// one texture bind for the whole UI.
//
// This class is CPU only (the pixels and the metrics); the sprite renderer uploads the pixels.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app {

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct Glyph {
  // Quad relative to the pen on the baseline, in baked pixels, y up.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  UvRect uv;
  float advance = 0;
  bool present = false;
};

class FontAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 2048;
  // The letters are baked at this pixel height and scaled for every other size.
  static constexpr float kBakeSize = 48;
  // Side of each of the three pictures in the strip below the letters.
  static constexpr int kPictureSize = 48;
  // Corner radius of the rounded box, in its own pixels (for the nine-slice margins).
  static constexpr int kBoxRadius = 16;

  // Throws std::runtime_error with a message that names the file and the package to install.
  // Without an icon font (empty path) the icons come out as '?'; the fallback font is optional
  // (a missing one leaves the main font's '?' for the signs it lacks).
  explicit FontAtlas(const std::filesystem::path& fontFile,
                     const std::filesystem::path& iconFile = DefaultIconFontPath(),
                     const std::filesystem::path& fallbackFile = DefaultFallbackFontPath());
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The path of the game font (TYCOON_FONT in the environment overrides the built-in one).
  static std::filesystem::path DefaultFontPath();
  // The icon font (TYCOON_ICON_FONT overrides it) and the font for signs the game font lacks.
  static std::filesystem::path DefaultIconFontPath();
  static std::filesystem::path DefaultFallbackFontPath();

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // The glyph of a code point; a letter the font lacks comes back as the '?' glyph.
  const Glyph& Find(char32_t codepoint) const;
  // Extra advance between two letters, in baked pixels (ASCII pairs only).
  float Kerning(char32_t a, char32_t b) const;
  // Distances from the baseline in baked pixels: ascent above, descent below (negative), and
  // the distance from one baseline to the next.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return lineHeight_; }

  const UvRect& white() const { return white_; }
  const UvRect& dot() const { return dot_; }
  const UvRect& box() const { return box_; }

 private:
  void BakePictures(int top);

  std::vector<std::uint8_t> pixels_;
  std::vector<Glyph> glyphs_;                         // indexed through glyphIndex_
  std::vector<std::pair<char32_t, int>> glyphIndex_;  // sorted by code point
  std::array<int, 128> asciiIndex_{};
  std::vector<float> asciiKerning_;  // 95 x 95 printable ASCII pairs
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  int fallback_ = 0;
  UvRect white_, dot_, box_;
};

}  // namespace app
