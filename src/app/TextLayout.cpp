// Text layout: parse the tags into styled letters, break them into lines, place the quads.
#include "app/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {
namespace {

// Turns tagged UTF-8 text into positioned glyph quads. Layout drives it all: Parse decodes the
// text and strips the tags into items_, each a code point with its own colour and scale; the items
// are cut into lines, trimmed and measured; PlaceLine then emits the quads. Measuring and placing
// both go through Advance, so widths and positions agree. Coordinates have y pointing up with the
// block's top at 0, so baselines are negative. The member vectors are refilled by every call,
// which replaces the previous result.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  engine::Color color;
};
// Names are matched exactly, in lower case. Note that green is the half-bright one and lime the
// full one.
constexpr NamedColor kNamedColors[] = {
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
};

// Line breaks are left out, as Layout handles them separately; a no-break space does not count, so
// it never becomes a wrapping point.
bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t';
}

}  // namespace

void TextLayout::DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow: 0xC3 >> 5 is 6, so one more.
    // A stray continuation byte matches nothing and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text is caught here, before the loop below could read
    // past it.
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload. For C3 A9 that is 3, and adding the six bits 0x29
    // gives 0xE9.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c >> 6) != 2) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
}

// `out` is written only on success, so a caller's colour survives a bad value.
bool TextLayout::ParseColor(std::string_view v, engine::Color& out) {
  if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) {
    v = v.substr(1, v.size() - 2);
  }
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    int digits[8];
    // Checking the length first also keeps the loop within digits[8].
    if (v.size() != 3 && v.size() != 6 && v.size() != 8) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
      digits[i] = HexDigit(v[i]);
      if (digits[i] < 0) return false;
    }
    if (v.size() == 3) {
      // Dividing by 15 equals doubling the digit: 8 gives 8/15, the same as 0x88/255.
      out = {digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f, 1};
      return true;
    }
    auto byte = [&](int k) { return (digits[2 * k] * 16 + digits[2 * k + 1]) / 255.0f; };
    out = {byte(0), byte(1), byte(2), v.size() == 8 ? byte(3) : 1.0f};
    return true;
  }
  for (const NamedColor& n : kNamedColors) {
    if (n.name == v) {
      out = n.color;
      return true;
    }
  }
  return false;
}

void TextLayout::Parse(std::string_view text, const TextStyle& style) {
  DecodeUtf8(text, codepoints_);
  items_.clear();
  // The bottom entry of each stack is the style's own value. Closing tags never pop it, so back()
  // is valid even with surplus closing tags.
  colorStack_.assign(1, style.color);
  sizeStack_.assign(1, 1.0f);
  const std::size_t n = codepoints_.size();
  for (std::size_t i = 0; i < n; ++i) {
    char32_t c = codepoints_[i];
    if (c == '<' && style.richText) {
      std::size_t close = i + 1;
      while (close < n && codepoints_[close] != '>' && codepoints_[close] != '<') ++close;
      if (close < n && codepoints_[close] == '>') {
        // Tags are ASCII; anything else inside the brackets is not a tag.
        std::string tag;
        bool ascii = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          if (codepoints_[k] > 126) ascii = false;
          tag.push_back(static_cast<char>(codepoints_[k]));
        }
        bool known = false;
        std::string_view t(tag);
        if (ascii) {
          if (t == "b" || t == "/b" || t == "i" || t == "/i") {
            known = true;  // one weight of the font: bold and italic change nothing
          } else if (t.starts_with("color=")) {
            engine::Color col;
            if (ParseColor(t.substr(6), col)) {
              const engine::Color& base = style.color;
              // The tag replaces the colour but keeps the style's alpha as a factor, so fading the
              // style fades coloured words as well.
              colorStack_.push_back({col.r, col.g, col.b, col.a * base.a});
              known = true;
            }
          } else if (t == "/color") {
            if (colorStack_.size() > 1) colorStack_.pop_back();
            known = true;
          } else if (t.starts_with("size=")) {
            std::string_view num = t.substr(5);
            float px = 0;
            auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), px);
            // The whole value must be a positive number, so "20px" is refused. The pixelSize test
            // guards the division below.
            if (ec == std::errc() && p == num.data() + num.size() && px > 0 &&
                style.pixelSize > 0) {
              // Sizes are kept relative to the style: 30 in a 20-pixel style gives 1.5. Nested
              // size tags do not multiply.
              sizeStack_.push_back(px / style.pixelSize);
              known = true;
            }
          } else if (t == "/size") {
            if (sizeStack_.size() > 1) sizeStack_.pop_back();
            known = true;
          }
        }
        // An unknown or malformed tag falls through and is shown as text, starting with its '<'.
        if (known) {
          i = close;
          continue;
        }
      }
    }
    // Dropping this makes "\r\n" a single line break.
    if (c == '\r') continue;
    items_.push_back({c, colorStack_.back(), sizeStack_.back()});
  }
}

// Kerning looks at the next item even when that one starts another line. PlaceLine adds the same
// amounts, so any change here affects wrapping, alignment and placement together.
float TextLayout::Advance(const FontAtlas& font, std::size_t i, float k) const {
  const Item& it = items_[i];
  float adv = font.Find(it.cp).advance * k * it.scale;
  if (i + 1 < items_.size()) adv += font.Kerning(it.cp, items_[i + 1].cp) * k * it.scale;
  return adv;
}

void TextLayout::Layout(const FontAtlas& font, std::string_view text, const TextStyle& style) {
  glyphs_.clear();
  lines_.clear();
  width_ = height_ = 0;
  lineCount_ = 0;
  Parse(text, style);
  const float k = style.pixelSize / FontAtlas::kBakeSize;

  // Break into lines: [begin, end) of items, without the break itself.
  std::vector<float>& widths = lineWidths_;
  widths.clear();
  std::size_t begin = 0;
  float x = 0;
  std::size_t lastSpace = SIZE_MAX;
  // The loop runs one past the last item to close the final line, so even empty text yields one
  // line.
  for (std::size_t i = 0; i <= items_.size(); ++i) {
    if (i == items_.size() || items_[i].cp == '\n') {
      lines_.emplace_back(begin, i);
      widths.push_back(x);
      begin = i + 1;
      x = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    float adv = Advance(font, i, k);
    // i > begin leaves at least one letter on a line, so a letter wider than the wrap width stands
    // alone. A space never wraps; it hangs over the edge and is trimmed later.
    if (style.wrapWidth > 0 && x + adv > style.wrapWidth && i > begin && !IsSpace(items_[i].cp)) {
      // With a wrap width of 100 and 10 per item, "aaaa bbbbbb" overflows at the sixth b. The line
      // is cut at the space with width 40, and x restarts at 50 for the five letters carried over.
      std::size_t cut = lastSpace != SIZE_MAX ? lastSpace : i;
      lines_.emplace_back(begin, cut);
      float w = 0;
      for (std::size_t j = begin; j < cut; ++j) w += Advance(font, j, k);
      widths.push_back(w);
      // The space at the cut belongs to neither line; without a space the break falls right before
      // the letter.
      begin = lastSpace != SIZE_MAX ? cut + 1 : cut;
      x = 0;
      for (std::size_t j = begin; j < i; ++j) x += Advance(font, j, k);
      lastSpace = SIZE_MAX;
    }
    if (IsSpace(items_[i].cp)) lastSpace = i;
    x += adv;
  }
  // Trailing spaces do not count towards a line's width, so centred text stays centred.
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    // b and e refer into lines_, so shortening e also keeps the spaces from being placed.
    auto& [b, e] = lines_[l];
    while (e > b && IsSpace(items_[e - 1].cp)) {
      widths[l] -= Advance(font, e - 1, k);
      --e;
    }
    width_ = std::max(width_, widths[l]);
  }

  const float lineStep = font.lineHeight() * k * style.lineSpacing;
  // Without a given width, lines are aligned within the widest one, which then starts at 0.
  const float alignWidth = style.alignWidth > 0 ? style.alignWidth : width_;
  float baseline = -font.ascent() * k;
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    // Starting from 1, a line of small letters keeps the normal step, while a large letter pushes
    // its own line further down.
    float lineScale = 1;
    for (std::size_t j = lines_[l].first; j < lines_[l].second; ++j) {
      lineScale = std::max(lineScale, items_[j].scale);
    }
    if (l > 0) baseline -= lineStep * lineScale;
    float start = 0;
    // An 80-wide line in 200 starts at 60. A line wider than alignWidth gets a negative start and
    // sticks out on both sides.
    if (style.align == HorizontalAlign::Center) start = (alignWidth - widths[l]) / 2;
    if (style.align == HorizontalAlign::Right) start = alignWidth - widths[l];
    PlaceLine(font, lines_[l].first, lines_[l].second, baseline, start, style);
  }
  lineCount_ = static_cast<int>(lines_.size());
  // Measured from the top at 0 down past the last baseline; subtracting the descent adds height
  // when it is negative.
  height_ = lines_.empty() ? 0 : -baseline - font.descent() * k;
}

void TextLayout::PlaceLine(const FontAtlas& font, std::size_t begin, std::size_t end,
                           float baseline, float start, const TextStyle& style) {
  const float k = style.pixelSize / FontAtlas::kBakeSize;
  float x = start;
  for (std::size_t i = begin; i < end; ++i) {
    const Item& it = items_[i];
    const Glyph& g = font.Find(it.cp);
    // Offsets are scaled around the baseline, so letters of different sizes on one line stand on
    // the same level.
    float s = k * it.scale;
    // Blank glyphs get no quad but still move x, so glyphs() can hold fewer entries than the text
    // has letters.
    if (g.x1 > g.x0 && !IsSpace(it.cp)) {
      glyphs_.push_back(
          {x + g.x0 * s, baseline + g.y0 * s, x + g.x1 * s, baseline + g.y1 * s, g.uv, it.color});
    }
    x += Advance(font, i, k);
  }
}

}  // namespace app
