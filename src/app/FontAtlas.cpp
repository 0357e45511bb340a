// Bakes the fonts with stb_truetype's packer (Debian's libstb holds the implementation) and draws
// the three shared pictures by hand.
#include "app/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace app {
namespace {

// Letters beyond ASCII and Latin-1 that prices, timers and labels use.
constexpr int kExtraCodepoints[] = {0x2014, 0x2026, 0x20AC, 0x2190, 0x2192,
                                    0x2605, 0x2713, 0x2715, 0x221E, 0x2022};
// The icon font's code points the UI uses (scene/UiIcons.h names them).
constexpr int kIconCodepoints[] = {0xF155, 0xF0AD, 0xF0E4, 0xF1F8, 0xF0AC, 0xF291, 0xF013, 0xF0E7,
                                   0xF135, 0xF06B, 0xF144, 0xF00D, 0xF005, 0xF023, 0xF0AA, 0xF091,
                                   0xF028, 0xF10B, 0xF08B, 0xF017, 0xF197, 0xF0A7, 0xF186, 0xF00C};

// An unopenable file throws here, but an empty one comes back as an empty vector, which Load then
// turns down.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error(
        "cannot read the font " + path.string() +
        " (install fonts-comfortaa and fonts-font-awesome: scripts/setup does, "
        "or point TYCOON_FONT / TYCOON_ICON_FONT at a .ttf file)");
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::filesystem::path FontAtlas::DefaultFontPath() {
  // The first match wins: a non-empty environment variable, then the path set at build time, then
  // the system path. A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("TYCOON_FONT"); env && *env) return env;
#ifdef TYCOON_FONT_PATH
  return TYCOON_FONT_PATH;
#else
  return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
#endif
}

std::filesystem::path FontAtlas::DefaultIconFontPath() {
  if (const char* env = std::getenv("TYCOON_ICON_FONT"); env && *env) return env;
#ifdef TYCOON_ICON_FONT_PATH
  return TYCOON_ICON_FONT_PATH;
#else
  return "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
#endif
}

std::filesystem::path FontAtlas::DefaultFallbackFontPath() {
#ifdef TYCOON_FALLBACK_FONT_PATH
  return TYCOON_FALLBACK_FONT_PATH;
#else
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#endif
}

namespace {

// info keeps pointers into the bytes of ttf, so ttf must stay unchanged for as long as info is
// used.
struct LoadedFont {
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
};

// Returns false for an empty file or one stb_truetype cannot parse; an unreadable file throws from
// ReadFile instead.
bool Load(const std::filesystem::path& path, LoadedFont& out) {
  out.ttf = ReadFile(path);
  return !out.ttf.empty() &&
         stbtt_InitFont(&out.info, out.ttf.data(), stbtt_GetFontOffsetForIndex(out.ttf.data(), 0));
}

}  // namespace

FontAtlas::FontAtlas(const std::filesystem::path& fontFile, const std::filesystem::path& iconFile,
                     const std::filesystem::path& fallbackFile) {
  LoadedFont main;
  if (!Load(fontFile, main)) {
    throw std::runtime_error("the font " + fontFile.string() + " is not a TrueType font");
  }
  LoadedFont icons, fallback;
  const bool haveIcons = !iconFile.empty() && Load(iconFile, icons);
  if (!iconFile.empty() && !haveIcons) {
    throw std::runtime_error("the icon font " + iconFile.string() + " is not a TrueType font");
  }
  // The exists check comes first because Load would throw on a missing file. A fallback file that
  // does not parse only leaves haveFallback false, unlike the other two fonts, which throw.
  bool haveFallback = false;
  if (!fallbackFile.empty() && std::filesystem::exists(fallbackFile)) {
    haveFallback = Load(fallbackFile, fallback);
  }
  pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);

  // Letters go above the picture strip; the packer gets only that part of the texture.
  const int letterHeight = kHeight - kPictureSize - 4;
  // The packer writes straight into pixels_, which must not be resized before stbtt_PackEnd. It
  // gets 2048 - 48 - 4 = 1996 rows, so four empty rows part the letters from the pictures starting
  // at row 2000.
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, pixels_.data(), kWidth, letterHeight, kWidth, 2, nullptr)) {
    throw std::runtime_error("the font atlas could not be set up");
  }
  // Two samples across and down keep the letters sharp when they are drawn smaller.
  stbtt_PackSetOversampling(&pack, 2, 2);
  // Each code point comes from the first font that has it: the game font, then the fallback
  // for the signs it lacks; the icons from the icon font.
  std::vector<int> wanted;
  for (int c = 32; c < 127; ++c) wanted.push_back(c);
  for (int c = 160; c < 256; ++c) wanted.push_back(c);
  for (int c : kExtraCodepoints) wanted.push_back(c);
  std::vector<int> fromMain, fromFallback, fromIcons;
  for (int c : wanted) {
    // A sign that neither font has also goes to the main font; its glyph is then marked not
    // present.
    if (c == 32 || stbtt_FindGlyphIndex(&main.info, c) != 0 || !haveFallback ||
        stbtt_FindGlyphIndex(&fallback.info, c) == 0) {
      fromMain.push_back(c);
    } else {
      fromFallback.push_back(c);
    }
  }
  if (haveIcons) {
    for (int c : kIconCodepoints) {
      if (stbtt_FindGlyphIndex(&icons.info, c) != 0) fromIcons.push_back(c);
    }
  }

  // The scale makes ascent minus descent span 48 pixels. With ascent 800, descent -200 and gap 100
  // in font units it is 0.048, giving 38.4, -9.6 and a line height of 52.8.
  float scale = stbtt_ScaleForPixelHeight(&main.info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&main.info, &ascent, &descent, &gap);
  ascent_ = ascent * scale;
  descent_ = descent * scale;
  lineHeight_ = (ascent - descent + gap) * scale;

  asciiIndex_.fill(-1);
  // Packs one font's code points and appends their glyphs to the shared tables. It may run only
  // between stbtt_PackBegin and stbtt_PackEnd, and successive calls fill the same texture.
  auto bake = [&](LoadedFont& font, const std::vector<int>& codepoints, float size,
                  const std::filesystem::path& file) {
    if (codepoints.empty()) return;
    std::vector<int> cps = codepoints;
    std::vector<stbtt_packedchar> packed(cps.size());
    stbtt_pack_range range{};
    range.font_size = size;
    range.array_of_unicode_codepoints = cps.data();
    range.num_chars = static_cast<int>(cps.size());
    range.chardata_for_range = packed.data();
    if (!stbtt_PackFontRanges(&pack, font.ttf.data(), 0, &range, 1)) {
      // The packer's own memory has to be released before the exception leaves the constructor.
      stbtt_PackEnd(&pack);
      throw std::runtime_error("the font " + file.string() + " does not fit the atlas");
    }
    for (std::size_t i = 0; i < cps.size(); ++i) {
      const stbtt_packedchar& p = packed[i];
      Glyph g;
      // The packer also bakes the font's missing-glyph shape for an absent code point. This flag
      // lets Find return '?' instead for code points from 128 up.
      g.present = stbtt_FindGlyphIndex(&font.info, cps[i]) != 0 || cps[i] == 32;
      // stb's quads have y growing downwards; the renderer's grow upwards.
      g.x0 = p.xoff;
      g.x1 = p.xoff2;
      // Negating swaps the two edges: yoff -30 and yoff2 5 become y1 30 and y0 -5. The quad's top
      // edge y1 therefore goes with v0, the upper texture row.
      g.y0 = -p.yoff2;
      g.y1 = -p.yoff;
      // Divided by the full texture height, not letterHeight, since the picture strip is part of
      // the same texture.
      g.uv = {p.x0 / float(kWidth), p.y0 / float(kHeight), p.x1 / float(kWidth),
              p.y1 / float(kHeight)};
      g.advance = p.xadvance;
      // Positions in glyphs_ stay fixed, so sorting glyphIndex_ later does not disturb them or
      // asciiIndex_.
      int index = static_cast<int>(glyphs_.size());
      glyphs_.push_back(g);
      glyphIndex_.emplace_back(static_cast<char32_t>(cps[i]), index);
      if (cps[i] < 128) asciiIndex_[static_cast<std::size_t>(cps[i])] = index;
    }
  };
  glyphs_.reserve(wanted.size() + fromIcons.size());
  bake(main, fromMain, kBakeSize, fontFile);
  if (haveFallback) bake(fallback, fromFallback, kBakeSize, fallbackFile);
  // The icons sit a little smaller than a line, centred on the letters' middle.
  if (haveIcons) bake(icons, fromIcons, kBakeSize * 0.9f, iconFile);
  stbtt_PackEnd(&pack);
  // Find does a binary search on this list, so it must be sorted once all fonts are baked.
  std::sort(glyphIndex_.begin(), glyphIndex_.end());
  // '?' is among the wanted code points and lands in one of the two letter lists, so this index is
  // never -1.
  fallback_ = asciiIndex_['?'];

  asciiKerning_.assign(95 * 95, 0);
  for (int a = 32; a < 127; ++a) {
    for (int b = 32; b < 127; ++b) {
      // Row is the first letter, column the second: 'A' then 'V' is 33 * 95 + 54 = 3189. Kerning
      // must use the same formula.
      asciiKerning_[static_cast<std::size_t>((a - 32) * 95 + (b - 32))] =
          stbtt_GetCodepointKernAdvance(&main.info, a, b) * scale;
    }
  }
  BakePictures(kHeight - kPictureSize);
}

FontAtlas::~FontAtlas() = default;

// Draws the pictures side by side from row top down, at x = 0, 52 and 104, each 48 wide with a
// four-pixel gap against bleeding when filtered.
void FontAtlas::BakePictures(int top) {
  auto put = [&](int x, int y, float v) {
    pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
        static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
  };
  const int s = kPictureSize;
  // White block: sampled at its centre, so filtering never reaches its edges.
  for (int y = 0; y < s; ++y) {
    for (int x = 0; x < s; ++x) put(x, top + y, 1);
  }
  // Soft dot: full in the middle, fading to nothing at the rim.
  const int dotX = s + 4;
  for (int y = 0; y < s; ++y) {
    for (int x = 0; x < s; ++x) {
      // Pixel centres are mapped to -1..1 on both axes. Brightness is full up to distance 0.45,
      // half at 0.725 and zero from 1 outwards, which includes the corners.
      float dx = (x + 0.5f) / s * 2 - 1, dy = (y + 0.5f) / s * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      put(dotX + x, top + y, 1 - std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f));
    }
  }
  // Rounded box with a one-pixel soft edge.
  const int boxX = 2 * (s + 4);
  const float r = kBoxRadius;
  for (int y = 0; y < s; ++y) {
    for (int x = 0; x < s; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // The nearest point of the inner square 16..32 gives the distance to compare with the
      // radius. Beside a straight edge it is at most 15.5, so the value stays full; only the
      // corners fade, and pixel (0, 0) at about 21.9 is empty.
      float cx = std::clamp(px, r, s - r), cy = std::clamp(py, r, s - r);
      float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
      put(boxX + x, top + y, r + 0.5f - d);
    }
  }
  auto uv = [&](int x0, int x1) {
    return UvRect{x0 / float(kWidth), top / float(kHeight), x1 / float(kWidth),
                  (top + s) / float(kHeight)};
  };
  // A rectangle of no size makes a whole quad sample one point, (24, 2024) in pixels, in the
  // middle of the block.
  float cu = (s / 2.0f) / kWidth, cv = (top + s / 2.0f) / kHeight;
  white_ = {cu, cv, cu, cv};
  dot_ = uv(dotX, dotX + s);
  box_ = uv(boxX, boxX + s);
}

// The reference points into glyphs_, which is filled only in the constructor, so it stays valid as
// long as the atlas lives.
const Glyph& FontAtlas::Find(char32_t codepoint) const {
  if (codepoint < 128) {
    // Control codes were never baked and still hold -1, which selects the '?' glyph.
    int i = asciiIndex_[codepoint];
    return glyphs_[static_cast<std::size_t>(i >= 0 ? i : fallback_)];
  }
  auto it = std::lower_bound(glyphIndex_.begin(), glyphIndex_.end(), codepoint,
                             [](const auto& e, char32_t c) { return e.first < c; });
  if (it != glyphIndex_.end() && it->first == codepoint &&
      glyphs_[static_cast<std::size_t>(it->second)].present) {
    return glyphs_[static_cast<std::size_t>(it->second)];
  }
  return glyphs_[static_cast<std::size_t>(fallback_)];
}

float FontAtlas::Kerning(char32_t a, char32_t b) const {
  // The range check must come before the subtraction, because char32_t is unsigned and a value
  // below 32 would wrap to a huge index.
  if (a < 32 || a > 126 || b < 32 || b > 126) return 0;
  return asciiKerning_[static_cast<std::size_t>((a - 32) * 95 + (b - 32))];
}

}  // namespace app
