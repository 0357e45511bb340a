// The UI painter: images, fills and texts of the engine's UI model as sprite quads.
#include "app/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

// The sprite names the painter knows; any other non-empty name is a plain rounded box.
enum class Look { Plain, Rounded, Circle, Bubble, Card, Button, Pill };

Look LookOf(const std::string& sprite) {
  if (sprite.empty()) return Look::Plain;
  if (sprite == "circle") return Look::Circle;
  if (sprite == "bubble") return Look::Bubble;
  if (sprite == "card") return Look::Card;
  if (sprite == "button") return Look::Button;
  if (sprite == "pill") return Look::Pill;
  return Look::Rounded;
}

float RadiusOf(Look look, float w, float h) {
  const float m = std::min(w, h);
  switch (look) {
    case Look::Plain:
      return 0;
    case Look::Circle:
    case Look::Bubble:
    case Look::Pill:
      return m / 2;
    case Look::Card:
      return std::min(48.0f, m * 0.2f);
    case Look::Button:
      return std::min(40.0f, m * 0.32f);
    case Look::Rounded:
      break;
  }
  return std::min(22.0f, m * 0.3f);
}

// A toy's look: the side of a button shows below its face, a card throws a soft shadow, and
// the upper half of a button catches the light.
constexpr float kBevelShare = 0.07f;  // of the button's height, at most kBevelMax units
constexpr float kBevelMax = 12;
constexpr float kShadowDrop = 14;
constexpr float kShadowGrow = 4;
const Color kShadow{0, 0, 0, 0.28f};
constexpr float kGlossAlpha = 0.12f;

Color Darker(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

bool IsGreyed(const engine::Graphic& g) {
  return g.material.surface == engine::Surface::Greyed;
}

// The canvas at the top of a graphic's tree, or nullptr.
const engine::Canvas* RootCanvas(const engine::GameObject& obj) {
  const engine::Canvas* root = nullptr;
  for (const engine::Transform* t = &obj.transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject().GetComponent<engine::Canvas>()) root = c;
  }
  return root;
}

// The rect's local frame in world space: origin at its lower-left corner, axes per rect unit.
struct Frame {
  Vector3 origin, axisX, axisY;
  float width = 0, height = 0;
  Vector3 At(float x, float y) const { return origin + x * axisX + y * axisY; }
};

bool FrameOf(const engine::Graphic& g, Frame& f) {
  const engine::RectTransform* rt = g.rectTransform();
  if (!rt) return false;
  engine::Rect r = rt->rect();
  Vector3 c[4];
  rt->GetWorldCorners(c);
  if (r.width <= 0 || r.height <= 0) return false;
  f.origin = c[0];
  f.axisX = (c[3] - c[0]) / r.width;
  f.axisY = (c[1] - c[0]) / r.height;
  f.width = r.width;
  f.height = r.height;
  return true;
}

// Where a ray from a point inside the unit square at an angle leaves it.
Vector2 ExitPoint(Vector2 c, float angle) {
  Vector2 d(std::cos(angle), std::sin(angle));
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return c + d * t;
}

}  // namespace

Color UiPainter::Greyed(const Color& c) {
  float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  float g = 0.25f + 0.6f * lum;
  return {g, g, g, c.a};
}

int UiPainter::Paint(engine::Scene& scene, SpriteBuffer& screen, SpriteBuffer& world) {
  auto* ui = scene.FindSystem<engine::UISystem>();
  if (!ui) return 0;
  int count = 0;
  cover_.clear();
  coverFrom_.clear();
  ui->ForEachGraphic([&](engine::Graphic& g) {
    const engine::Canvas* root = RootCanvas(g.gameObject());
    SpriteBuffer& out = root && root->renderMode == engine::RenderMode::WorldSpace ? world : screen;
    if (auto* image = dynamic_cast<const engine::Image*>(&g)) {
      PaintImage(*image, out, &out == &screen);
      ++count;
    } else if (auto* text = dynamic_cast<const engine::Text*>(&g)) {
      PaintText(*text, out);
      ++count;
    }
  });
  HideCovered(screen);
  return count;
}

void UiPainter::HideCovered(SpriteBuffer& screen) {
  if (cover_.empty()) return;
  const std::vector<SpriteVertex>& v = screen.vertices();
  // The atlas's fully covered parts, where a box's colour does not depend on its place in the
  // picture: a piece of such a box draws what the whole box drew there.
  const UvRect& b = font_.box();
  const float cu = (b.u1 - b.u0) * FontAtlas::kBoxRadius / FontAtlas::kPictureSize;
  const float cv = (b.v1 - b.v0) * FontAtlas::kBoxRadius / FontAtlas::kPictureSize;
  const UvRect middle{b.u0 + cu, b.v0 + cv, b.u1 - cu, b.v1 - cv};
  const UvRect& white = font_.white();
  auto inside = [](const SpriteVertex& p, const UvRect& r) {
    return p.u >= r.u0 && p.u <= r.u1 && p.v >= r.v0 && p.v <= r.v1;
  };
  auto sameColour = [](const SpriteVertex& p, const SpriteVertex& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  };
  auto same = [&](const SpriteVertex& p, const SpriteVertex& q) {
    return p.x == q.x && p.y == q.y && p.z == q.z && p.u == q.u && p.v == q.v && sameColour(p, q);
  };
  struct Piece {
    float x0, y0, x1, y1;
  };
  std::array<Piece, 16> pieces{}, next{};
  kept_.clear();
  std::size_t i = 0;
  while (i + 3 <= v.size()) {
    const SpriteVertex* q = &v[i];
    // A quad as SpriteBuffer::Quad lays it: lower left, upper left, upper right, then lower
    // left, upper right, lower right, upright on the screen, in one colour.
    const bool quad = i + 6 <= v.size() && same(q[3], q[0]) && same(q[4], q[2]) &&
                      q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[5].x &&
                      q[0].y == q[5].y && q[0].x < q[5].x && q[0].y < q[1].y &&
                      sameColour(q[0], q[1]) && sameColour(q[0], q[2]) && sameColour(q[0], q[5]);
    const std::size_t n = quad ? 6 : 3;
    const float x0 = std::min({q[0].x, q[1].x, q[2].x}), x1 = std::max({q[0].x, q[1].x, q[2].x});
    const float y0 = std::min({q[0].y, q[1].y, q[2].y}), y1 = std::max({q[0].y, q[1].y, q[2].y});
    // A box may be cut only where its colour does not change across it.
    const bool cuttable =
        quad && ((inside(q[0], white) && inside(q[2], white)) ||
                 (inside(q[0], middle) && inside(q[2], middle) && inside(q[5], middle)));
    std::size_t count = 1;
    pieces[0] = {x0, y0, x1, y1};
    bool changed = false;
    for (std::size_t k = 0; k < cover_.size() && count > 0; ++k) {
      if (coverFrom_[k] <= i) continue;  // drawn before this face, or part of it
      const engine::Vector4& c = cover_[k];
      std::size_t m = 0;
      for (std::size_t p = 0; p < count; ++p) {
        const Piece& r = pieces[p];
        const bool overlaps = r.x0 < c.z && c.x < r.x1 && r.y0 < c.w && c.y < r.y1;
        const bool hidden = r.x0 >= c.x && r.x1 <= c.z && r.y0 >= c.y && r.y1 <= c.w;
        if (!overlaps || (!hidden && (!cuttable || m + 4 > next.size()))) {
          next[m++] = r;
          continue;
        }
        changed = true;
        if (hidden) continue;
        // Round the face: the bands below and above it, and the sides between.
        const float my0 = std::max(r.y0, c.y), my1 = std::min(r.y1, c.w);
        if (r.y0 < c.y) next[m++] = {r.x0, r.y0, r.x1, c.y};
        if (r.y1 > c.w) next[m++] = {r.x0, c.w, r.x1, r.y1};
        if (r.x0 < c.x) next[m++] = {r.x0, my0, c.x, my1};
        if (r.x1 > c.z) next[m++] = {c.z, my0, r.x1, my1};
      }
      count = m;
      std::swap(pieces, next);
    }
    if (!changed) {
      kept_.insert(kept_.end(), q, q + n);
    } else {
      for (std::size_t p = 0; p < count; ++p) {
        const Piece& r = pieces[p];
        // The picture's place follows the piece's place across the box.
        auto corner = [&](float x, float y) {
          SpriteVertex c = q[0];
          c.x = x;
          c.y = y;
          c.u = q[0].u + (q[5].u - q[0].u) * (x - x0) / (x1 - x0);
          c.v = q[0].v + (q[1].v - q[0].v) * (y - y0) / (y1 - y0);
          return c;
        };
        const SpriteVertex ll = corner(r.x0, r.y0), ul = corner(r.x0, r.y1);
        const SpriteVertex ur = corner(r.x1, r.y1), lr = corner(r.x1, r.y0);
        kept_.insert(kept_.end(), {ll, ul, ur, ll, ur, lr});
      }
    }
    i += n;
  }
  screen.Swap(kept_);
}

void UiPainter::RoundedBox(SpriteBuffer& out, const FontAtlas& font, const Vector3& origin,
                           const Vector3& axisX, const Vector3& axisY, float width, float height,
                           float radius, const Color& color, const engine::Vector4* hole) {
  radius = std::clamp(radius, 0.0f, std::min(width, height) / 2);
  const UvRect& b = font.box();
  // The box picture's corner share of its side, in uv.
  const float cu = (b.u1 - b.u0) * FontAtlas::kBoxRadius / FontAtlas::kPictureSize;
  const float cv = (b.v1 - b.v0) * FontAtlas::kBoxRadius / FontAtlas::kPictureSize;
  const float xs[4] = {0, radius, width - radius, width};
  const float ys[4] = {0, radius, height - radius, height};
  const float us[4] = {b.u0, b.u0 + cu, b.u1 - cu, b.u1};
  // The picture's top row is v0, so v runs the other way from y.
  const float vs[4] = {b.v1, b.v1 - cv, b.v0 + cv, b.v0};
  // The sides' rim: a texel and a half of the picture, where the filter takes in what lies
  // beyond its edge; further in, a side's texels (and their neighbours) are all fully covered.
  const float rim = radius * 1.5f / FontAtlas::kBoxRadius;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      auto at = [&](float x, float y) { return origin + x * axisX + y * axisY; };
      // A piece of the slice, its picture's part in step with its place.
      auto piece = [&](float px0, float py0, float px1, float py1) {
        if (px1 <= px0 || py1 <= py0) return;
        auto u = [&](float x) {
          return us[i] + (us[i + 1] - us[i]) * (x - xs[i]) / (xs[i + 1] - xs[i]);
        };
        auto v = [&](float y) {
          return vs[j] + (vs[j + 1] - vs[j]) * (y - ys[j]) / (ys[j + 1] - ys[j]);
        };
        UvRect uv{u(px0), v(py1), u(px1), v(py0)};
        out.Quad(at(px0, py0), at(px0, py1), at(px1, py1), at(px1, py0), uv, color);
      };
      // A side's slice is fully covered but for its outer rim (the filter reaches past the
      // picture's edge there): the rest is drawn solid, which the software renderer draws
      // without looking into the atlas.
      const auto solid = [&](float px0, float py0, float px1, float py1) {
        if (px1 <= px0 || py1 <= py0) return;
        out.Quad(at(px0, py0), at(px0, py1), at(px1, py1), at(px1, py0), font.white(), color);
      };
      const auto slice = [&](float px0, float py0, float px1, float py1) {
        if ((i == 1) == (j == 1)) {
          piece(px0, py0, px1, py1);  // a corner or the middle
          return;
        }
        if (i != 1) {
          const float edge = i == 0 ? rim : width - rim;
          if (i == 0) {
            piece(px0, py0, std::min(px1, edge), py1);
            solid(std::max(px0, edge), py0, px1, py1);
          } else {
            solid(px0, py0, std::min(px1, edge), py1);
            piece(std::max(px0, edge), py0, px1, py1);
          }
        } else {
          const float edge = j == 0 ? rim : height - rim;
          if (j == 0) {
            piece(px0, py0, px1, std::min(py1, edge));
            solid(px0, std::max(py0, edge), px1, py1);
          } else {
            solid(px0, py0, px1, std::min(py1, edge));
            piece(px0, std::max(py0, edge), px1, py1);
          }
        }
      };
      const float sx0 = xs[i], sx1 = xs[i + 1], sy0 = ys[j], sy1 = ys[j + 1];
      if (!hole || hole->x >= sx1 || hole->z <= sx0 || hole->y >= sy1 || hole->w <= sy0) {
        slice(sx0, sy0, sx1, sy1);
        continue;
      }
      // The slice round the hole: a band below and above it, and the sides between.
      const float hx0 = std::max(sx0, hole->x), hx1 = std::min(sx1, hole->z);
      const float hy0 = std::max(sy0, hole->y), hy1 = std::min(sy1, hole->w);
      slice(sx0, sy0, sx1, hy0);
      slice(sx0, hy1, sx1, sy1);
      slice(sx0, hy0, hx0, hy1);
      slice(hx1, hy0, sx1, hy1);
    }
  }
}

void UiPainter::PaintImage(const engine::Image& image, SpriteBuffer& out, bool onScreen) {
  Frame f;
  if (!FrameOf(image, f)) return;
  Color color = image.drawColor();
  if (IsGreyed(image)) color = Greyed(color);
  if (color.a <= 0) return;
  const Look look = LookOf(image.sprite);
  const bool rounded = look != Look::Plain;
  const float radius = RadiusOf(look, f.width, f.height);

  float x0 = 0, y0 = 0, x1 = f.width, y1 = f.height;
  // A face of the screen list, upright and opaque, covers its part [ax, bx] x [ay, by] of the
  // rect (less a margin) for whatever lies under it.
  const bool upright =
      std::abs(f.axisX.y) < 1e-4f && std::abs(f.axisY.x) < 1e-4f && f.axisX.x > 0 && f.axisY.y > 0;
  // `from`: where the face starts in the list.
  auto covers = [&](float ax, float ay, float bx, float by, std::size_t from) {
    if (!onScreen || !upright || color.a < 0.999f || bx <= ax || by <= ay) return;
    const Vector3 a = f.At(ax, ay), b = f.At(bx, by);
    cover_.emplace_back(a.x, a.y, b.x, b.y);
    coverFrom_.push_back(from);
  };
  if (image.type == engine::Image::Type::Filled) {
    const float fill = image.fillAmount();
    if (fill <= 0) return;
    using FM = engine::Image::FillMethod;
    if (image.fillMethod == FM::Horizontal) {
      if (image.fillOrigin == 1) {
        x0 = f.width * (1 - fill);
      } else {
        x1 = f.width * fill;
      }
    } else if (image.fillMethod == FM::Vertical) {
      if (image.fillOrigin == 1) {
        y0 = f.height * (1 - fill);
      } else {
        y1 = f.height * fill;
      }
    } else if (fill < 1) {
      // Radial fills: a pie from the centre (360), an edge's middle (180) or a corner (90).
      Vector2 centre(0.5f, 0.5f);
      float start = 0, sweep = 2 * kPi;
      const int o = std::clamp(image.fillOrigin, 0, 3);
      // Each origin's sweep, given by its lowest angle (maths convention, counter-clockwise).
      constexpr float kLowest[4] = {0, -kPi / 2, -kPi, kPi / 2};
      if (image.fillMethod == FM::Radial360) {
        constexpr float kTowards[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        start = kTowards[o];
      } else if (image.fillMethod == FM::Radial180) {
        constexpr Vector2 kCentres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        centre = kCentres[o];
        start = kLowest[o];
        sweep = kPi;
      } else {
        constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = kCorners[o];
        start = kLowest[o];
        sweep = kPi / 2;
      }
      // A clockwise fill turns the other way, from the other end of a partial sweep.
      const float dir = image.fillClockwise ? -1.0f : 1.0f;
      if (image.fillMethod != FM::Radial360 && image.fillClockwise) start += sweep;
      const float total = sweep * fill;
      std::array<float, 64> angles{};
      std::size_t n = 0;
      constexpr int kSteps = 40;
      for (int i = 0; i <= kSteps && n < angles.size(); ++i) angles[n++] = total * i / kSteps;
      // The rect's corners inside the sweep keep the pie's edge on the rect.
      for (Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        Vector2 d = corner - centre;
        if (glm::length(d) < 1e-4f) continue;
        float a = std::atan2(d.y, d.x);
        float rel = std::fmod((a - start) * dir + 4 * kPi, 2 * kPi);
        if (rel > 0 && rel < total && n < angles.size()) angles[n++] = rel;
      }
      std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(n));
      const Vector3 c3 = f.At(centre.x * f.width, centre.y * f.height);
      const UvRect& w = font_.white();
      for (std::size_t i = 0; i + 1 < n; ++i) {
        Vector2 p = ExitPoint(centre, start + dir * angles[i]);
        Vector2 q = ExitPoint(centre, start + dir * angles[i + 1]);
        out.Triangle(c3, f.At(p.x * f.width, p.y * f.height), f.At(q.x * f.width, q.y * f.height),
                     {w.u0, w.v0}, {w.u0, w.v0}, {w.u0, w.v0}, color);
      }
      return;
    }
  }
  if (rounded) {
    const float w = x1 - x0, h = y1 - y0;
    // Where an opaque face covers what lies under it for sure: inside its corners' curve and
    // clear of the picture's soft edge (a texel of the box picture, two with the filtering).
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    const float inset =
        r * (1 - std::numbers::sqrt2_v<float> / 2) + 2 * r / FontAtlas::kBoxRadius + 1.5f;
    const bool opaque = color.a >= 0.999f && w > 2 * inset && h > 2 * inset;
    // The face's solid part in the frame of a box whose lower-left corner is (ox, oy).
    auto under = [&](float ox, float oy) {
      return engine::Vector4(x0 + inset - ox, y0 + inset - oy, x1 - inset - ox, y1 - inset - oy);
    };
    if (look == Look::Card) {
      const float ox = x0 - kShadowGrow, oy = y0 - kShadowDrop;
      const engine::Vector4 hole = under(ox, oy);
      RoundedBox(out, font_, f.At(ox, oy), f.axisX, f.axisY, w + 2 * kShadowGrow, h + kShadowGrow,
                 radius + kShadowGrow, {kShadow.r, kShadow.g, kShadow.b, kShadow.a * color.a},
                 opaque ? &hole : nullptr);
    }
    const bool raised = look == Look::Button || look == Look::Bubble;
    if (raised) {
      const float bevel = std::min(kBevelMax, h * kBevelShare);
      const engine::Vector4 hole = under(x0, y0 - bevel);
      RoundedBox(out, font_, f.At(x0, y0 - bevel), f.axisX, f.axisY, w, h, radius,
                 Darker(color, 0.68f), opaque ? &hole : nullptr);
    }
    const std::size_t face = out.vertices().size();
    RoundedBox(out, font_, f.At(x0, y0), f.axisX, f.axisY, w, h, radius, color);
    if (opaque) covers(x0 + inset, y0 + inset, x1 - inset, y1 - inset, face);
    if (raised) {
      // The gloss: a lighter band over the upper half, inset from the edge.
      const float inset = std::min(w, h) * 0.08f;
      const float gh = h * 0.36f;
      RoundedBox(out, font_, f.At(x0 + inset, y0 + h - inset - gh), f.axisX, f.axisY, w - 2 * inset,
                 gh, std::max(0.0f, radius - inset), {1, 1, 1, kGlossAlpha * color.a});
    }
  } else {
    const std::size_t face = out.vertices().size();
    out.Quad(f.At(x0, y0), f.At(x0, y1), f.At(x1, y1), f.At(x1, y0), font_.white(), color);
    covers(x0 + 1, y0 + 1, x1 - 1, y1 - 1, face);
  }
}

void UiPainter::PaintText(const engine::Text& text, SpriteBuffer& out) {
  if (text.text.empty()) return;
  Frame f;
  if (!FrameOf(text, f)) return;
  Color color = text.drawColor();
  if (IsGreyed(text)) color = Greyed(color);
  if (color.a <= 0) return;
  const int anchor = static_cast<int>(text.alignment);
  TextStyle style;
  style.pixelSize = static_cast<float>(std::max(1, text.fontSize));
  style.lineSpacing = text.lineSpacing;
  style.richText = text.supportRichText;
  style.color = color;
  style.wrapWidth = f.width;
  style.alignWidth = f.width;
  style.align = anchor % 3 == 0   ? HorizontalAlign::Left
                : anchor % 3 == 1 ? HorizontalAlign::Center
                                  : HorizontalAlign::Right;
  layout_.Layout(font_, text.text, style);
  // The block hangs below its top edge; place that edge by the vertical alignment.
  const int row = anchor / 3;
  float top = row == 0 ? f.height : row == 1 ? (f.height + layout_.height()) / 2 : layout_.height();
  // Colour tags give their own colour (faded with the graphic's alpha), the rest is drawn in
  // the graphic's colour.
  out.Text(layout_, f.At(0, top), f.axisX, f.axisY, {1, 1, 1, 1});
}

}  // namespace app
