// The game UI as the painter draws it: images where their rects are, in their draw colour,
// filled images in part, the greyed look, texts inside their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/FontAtlas.h"
#include "app/SpriteBuffer.h"
#include "app/UiPainter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/SceneFixture.h"

namespace {

const app::FontAtlas& Font() {
  static app::FontAtlas font(app::FontAtlas::DefaultFontPath());
  return font;
}

struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Bounds BoundsOf(const app::SpriteBuffer& b) {
  Bounds r;
  for (const auto& v : b.vertices()) {
    r.x0 = std::min(r.x0, v.x);
    r.y0 = std::min(r.y0, v.y);
    r.x1 = std::max(r.x1, v.x);
    r.y1 = std::max(r.y1, v.y);
  }
  return r;
}

class UiPainterTest : public testsupport::SceneFixture {
 protected:
  UiPainterTest() {
    scene->input().screenWidth = 800;
    scene->input().screenHeight = 600;
    canvas = &scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    scene->System<engine::UISystem>();
  }
  // A box with its lower-left corner at (x, y) in screen pixels.
  engine::GameObject& Box(float x, float y, float w, float h) {
    engine::GameObject& o = scene->CreateObject("Box", &canvas->transform());
    auto* rt = o.AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return o;
  }
  int Paint() {
    screen.Clear();
    world.Clear();
    return painter.Paint(*scene, screen, world);
  }
  engine::GameObject* canvas;
  app::UiPainter painter{Font()};
  app::SpriteBuffer screen, world;
};

TEST_F(UiPainterTest, AnImageFillsItsRectInItsColour) {
  Box(100, 50, 200, 80).AddComponent<engine::Image>()->color = {0, 1, 0, 1};
  EXPECT_EQ(Paint(), 1);
  Bounds b = BoundsOf(screen);
  EXPECT_FLOAT_EQ(b.x0, 100);
  EXPECT_FLOAT_EQ(b.y0, 50);
  EXPECT_FLOAT_EQ(b.x1, 300);
  EXPECT_FLOAT_EQ(b.y1, 130);
  EXPECT_EQ(screen.vertices()[0].g, 255);
  EXPECT_EQ(screen.vertices()[0].r, 0);
  EXPECT_TRUE(world.empty());
}

TEST_F(UiPainterTest, AHorizontallyFilledImageShowsItsShare) {
  auto* bar = Box(0, 0, 400, 20).AddComponent<engine::Image>();
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.25f);
  Paint();
  EXPECT_FLOAT_EQ(BoundsOf(screen).x1, 100);
  bar->SetFillAmount(0);
  Paint();
  EXPECT_TRUE(screen.empty());
}

TEST_F(UiPainterTest, ARadialFillIsAPieOfItsShare) {
  auto* timer = Box(0, 0, 100, 100).AddComponent<engine::Image>();
  timer->type = engine::Image::Type::Filled;
  timer->fillMethod = engine::Image::FillMethod::Radial360;
  timer->SetFillAmount(0.5f);
  Paint();
  // Half a pie from the bottom, clockwise: the left half of the box.
  Bounds b = BoundsOf(screen);
  EXPECT_NEAR(b.x0, 0, 0.01f);
  EXPECT_NEAR(b.x1, 50, 0.01f);
}

TEST_F(UiPainterTest, AGreyedSurfaceGreysAnImageWhateverItsMaterialIsCalled) {
  auto* greyed = Box(0, 0, 10, 10).AddComponent<engine::Image>();
  greyed->color = {1, 0.2f, 0.2f, 1};
  greyed->material = {"Disabled", {1, 1, 1, 1}, "", engine::Surface::Greyed};
  // A name that once meant grey does not make a plain material grey.
  auto* plain = Box(20, 0, 10, 10).AddComponent<engine::Image>();
  plain->color = {1, 0.2f, 0.2f, 1};
  plain->material.name = "NoColor";
  Paint();
  const auto& v = screen.vertices()[0];
  EXPECT_EQ(v.r, v.g);
  EXPECT_EQ(v.g, v.b);
  const auto& w = screen.vertices().back();
  EXPECT_NE(w.r, w.g);
}

TEST_F(UiPainterTest, AButtonsDisabledTintIsDrawn) {
  engine::GameObject& o = Box(0, 0, 100, 50);
  o.AddComponent<engine::Image>();
  auto* button = o.AddComponent<engine::Button>();
  button->colors.fadeDuration = 0;
  button->interactable = false;
  Frames(2);
  Paint();
  const engine::Color want = button->StateTint(engine::SelectionState::Disabled);
  EXPECT_EQ(screen.vertices()[0].r, app::SpriteBuffer::Pack(want) & 0xFF);
  EXPECT_EQ(screen.vertices()[0].a, app::SpriteBuffer::Pack(want) >> 24);
}

TEST_F(UiPainterTest, ATextStaysInsideItsBoxAtItsAlignment) {
  auto* text = Box(100, 100, 300, 60).AddComponent<engine::Text>();
  text->text = "Lv.12";
  text->fontSize = 30;
  text->alignment = engine::TextAnchor::MiddleCenter;
  Paint();
  Bounds b = BoundsOf(screen);
  EXPECT_GT(b.x0, 100);
  EXPECT_LT(b.x1, 400);
  EXPECT_GT(b.y0, 100);
  EXPECT_LT(b.y1, 160);
  EXPECT_NEAR((b.x0 + b.x1) / 2, 250, 4);
}

TEST_F(UiPainterTest, HiddenPartsOfTheUiAreNotDrawn) {
  Box(0, 0, 10, 10).AddComponent<engine::Image>();
  Box(20, 0, 10, 10).AddComponent<engine::Image>()->gameObject().SetActive(false);
  EXPECT_EQ(Paint(), 1);
  canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
  EXPECT_EQ(Paint(), 0);
}

}  // namespace

// What a box leaves out for the opaque face drawn over it: the rest still covers the box
// exactly once, each piece showing its own part of the picture.
TEST(RoundedBoxTest, AHoleIsLeftOutAndTheRestCoveredOnce) {
  const engine::Vector4 hole{20, 15, 80, 45};
  for (const engine::Vector4* h : {static_cast<const engine::Vector4*>(nullptr), &hole}) {
    app::SpriteBuffer out;
    app::UiPainter::RoundedBox(out, Font(), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 100, 60, 12,
                               {1, 1, 1, 1}, h);
    const auto& v = out.vertices();
    ASSERT_EQ(v.size() % 3, 0u);
    double area = 0, textured = 0;
    for (std::size_t i = 0; i < v.size(); i += 3) {
      const float x0 = std::min({v[i].x, v[i + 1].x, v[i + 2].x});
      const float x1 = std::max({v[i].x, v[i + 1].x, v[i + 2].x});
      const float y0 = std::min({v[i].y, v[i + 1].y, v[i + 2].y});
      const float y1 = std::max({v[i].y, v[i + 1].y, v[i + 2].y});
      if (h) {
        EXPECT_FALSE(x0 < h->z - 1e-3f && h->x < x1 - 1e-3f && y0 < h->w - 1e-3f &&
                     h->y < y1 - 1e-3f)
            << "a piece inside the hole at " << x0 << "," << y0;
      }
      const double piece = std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                                    (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                           2;
      area += piece;
      // The sides inside their rim are solid: the white block, no picture.
      const app::UvRect& white = Font().white();
      if (v[i].u == white.u0 && v[i + 1].u == white.u0 && v[i + 2].u == white.u0 &&
          v[i].v == white.v0 && v[i + 1].v == white.v0 && v[i + 2].v == white.v0) {
        continue;
      }
      textured += piece;
      // The corners' picture stays where it was: u follows x at the same rate in every piece.
      for (int k = 0; k < 3; ++k) {
        const float u = v[i + k].u;
        EXPECT_GE(u, Font().box().u0 - 1e-6f);
        EXPECT_LE(u, Font().box().u1 + 1e-6f);
      }
    }
    EXPECT_NEAR(area, h ? 100 * 60 - 60 * 30 : 100 * 60, 0.5);
    // What still looks into the atlas: the corners, the middle (solid in the atlas itself) and
    // the sides' rims of a texel and a half.
    const double rims = 2 * (100 + 60) * 12 * 1.5 / app::FontAtlas::kBoxRadius;
    EXPECT_LE(textured, 4 * 12 * 12 + (100 - 24) * (60 - 24) - (h ? 60 * 30 : 0) + rims + 0.5);
  }
}

// Regrouping a screen list into solid and textured runs never changes which of two
// overlapping triangles is drawn last.
TEST(SpriteRunsTest, OverlapsKeepTheirOrderTheRestGroupsByKind) {
  const app::UvRect solid{0.5f, 0.5f, 0.6f, 0.6f}, letter{0.1f, 0.1f, 0.2f, 0.2f};
  const app::UvRect parts[] = {solid};
  app::SpriteBuffer list;
  auto square = [&](float x, const app::UvRect& uv, float shade) {
    list.Rect(x, 0, x + 10, 10, uv, {shade, shade, shade, 1});
  };
  // Far apart: a letter, a solid box, a letter, a solid box: two runs do.
  square(0, letter, 0.1f);
  square(20, solid, 0.2f);
  square(40, letter, 0.3f);
  square(60, solid, 0.4f);
  app::SpriteRuns runs;
  runs.Split(list.vertices(), parts);
  ASSERT_EQ(runs.runs().size(), 2u);
  EXPECT_EQ(runs.vertices().size(), list.vertices().size());
  EXPECT_FALSE(runs.runs()[0].solid);
  EXPECT_EQ(runs.runs()[0].count, 12u);
  EXPECT_TRUE(runs.runs()[1].solid);

  // Stacked: a letter on a box on a letter on one spot: three runs, in the list's order.
  list.Clear();
  square(0, letter, 0.1f);
  square(2, solid, 0.2f);
  square(4, letter, 0.3f);
  runs.Split(list.vertices(), parts);
  ASSERT_EQ(runs.runs().size(), 3u);
  EXPECT_FALSE(runs.runs()[0].solid);
  EXPECT_TRUE(runs.runs()[1].solid);
  EXPECT_FALSE(runs.runs()[2].solid);
  for (std::size_t i = 0; i < list.vertices().size(); ++i) {
    EXPECT_EQ(runs.vertices()[i].r, list.vertices()[i].r);
  }
}

// What an opaque face drawn later hides is taken out of the list: a plain box under it is cut
// round it, and what remains still reaches the face's edge; nothing drawn after the face (or
// beside it) is touched.
TEST_F(UiPainterTest, WhatAnOpaqueFaceHidesIsNotDrawn) {
  auto* panel = Box(0, 0, 800, 300).AddComponent<engine::Image>();
  panel->color = {0, 0, 0, 0.5f};
  auto* face = Box(100, 50, 200, 100).AddComponent<engine::Image>();
  face->color = {1, 0, 0, 1};
  auto* over = Box(150, 75, 20, 20).AddComponent<engine::Image>();
  over->color = {1, 1, 1, 0.5f};
  Paint();
  double panelArea = 0, overArea = 0;
  const auto& v = screen.vertices();
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const double area = std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                                 (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                        2;
    if (v[i].a == 128 && v[i].r == 0) {
      panelArea += area;
      // No part of the panel lies inside the face's covered rect.
      const float cx = (v[i].x + v[i + 1].x + v[i + 2].x) / 3;
      const float cy = (v[i].y + v[i + 1].y + v[i + 2].y) / 3;
      EXPECT_FALSE(cx > 101 && cx < 299 && cy > 51 && cy < 149) << cx << "," << cy;
    }
    if (v[i].a == 128 && v[i].r == 255) overArea += area;
  }
  EXPECT_NEAR(panelArea, 800 * 300 - 198 * 98, 1) << "the panel less the face's inside";
  EXPECT_NEAR(overArea, 20 * 20, 1e-3) << "drawn after the face: kept whole";
  ASSERT_EQ(painter.cover().size(), 1u);
}

// Opaque solid triangles go in runs of their own (drawn without blending); a see-through one
// on top of them still comes after them.
TEST(SpriteRunsTest, OpaqueSolidRunsStandApartInOrder) {
  const app::UvRect solid{0.5f, 0.5f, 0.6f, 0.6f};
  const app::UvRect parts[] = {solid};
  app::SpriteBuffer list;
  list.Rect(0, 0, 10, 10, solid, {1, 0, 0, 1});
  list.Rect(2, 2, 8, 8, solid, {0, 1, 0, 0.5f});
  list.Rect(50, 0, 60, 10, solid, {0, 0, 1, 1});
  app::SpriteRuns runs;
  runs.Split(list.vertices(), parts);
  ASSERT_EQ(runs.runs().size(), 2u);
  EXPECT_TRUE(runs.runs()[0].opaque);
  EXPECT_EQ(runs.runs()[0].count, 12u) << "both opaque boxes";
  EXPECT_TRUE(runs.runs()[1].solid);
  EXPECT_FALSE(runs.runs()[1].opaque);
}

// An opaque face tells the renderer what it hides, inside its rounded edge; a see-through one
// hides nothing.
TEST_F(UiPainterTest, OpaqueFacesReportTheScreenTheyCover) {
  auto* button = Box(100, 50, 200, 80).AddComponent<engine::Image>();
  button->sprite = "button";
  button->color = {0.2f, 0.5f, 1, 1};
  auto* glass = Box(400, 50, 200, 80).AddComponent<engine::Image>();
  glass->sprite = "card";
  glass->color = {1, 1, 1, 0.85f};
  Paint();
  ASSERT_EQ(painter.cover().size(), 1u);
  const engine::Vector4 r = painter.cover()[0];
  EXPECT_GT(r.x, 100);
  EXPECT_GT(r.y, 50);
  EXPECT_LT(r.z, 300);
  EXPECT_LT(r.w, 130);
  EXPECT_GT((r.z - r.x) * (r.w - r.y), 0.5f * 200 * 80) << "most of the face";
}
