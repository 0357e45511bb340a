// Draws the game's on-screen UI from the engine's UI model with the game's own quads and
// letters: images (plain, rounded when they name a sprite, filled in part for bars and
// timers; the "circle" sprite is a round disc, "bubble" a round button with its side showing
// below and a gloss, "button" the same as a rounded box, "card" a rounded card with a soft
// shadow, "pill" a box with round ends), texts with their size, alignment and colour tags,
// every one in its graphic's draw colour (its colour times the tint its button gives it, which is
// how buttons show their colour block states). A graphic whose material has the Greyed surface
// (the upgrade buttons' greyed-out look) is drawn in grey. Order and visibility are the UI
// system's: canvases by sorting order, children over parents, switched-off parts not at all.
//
// Screen-space canvases go to the screen list in pixels; world-space canvases to the world
// list, where they are depth-tested with the scene.
#pragma once

#include <vector>

#include "app/FontAtlas.h"
#include "app/SpriteBuffer.h"
#include "app/TextLayout.h"
#include "engine/core/Math.h"

namespace engine {
class Graphic;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace app {

class UiPainter {
 public:
  explicit UiPainter(const FontAtlas& font) : font_(font) {}

  // Fills `screen` (and adds to `world`) from the scene's UI; returns the graphics drawn.
  int Paint(engine::Scene& scene, SpriteBuffer& screen, SpriteBuffer& world);
  // Screen rects (x0, y0, x1, y1 in `screen`'s units) that the last Paint covers with opaque,
  // fully covered faces: nothing drawn under them shows, so the renderer need not shade it.
  const std::vector<engine::Vector4>& cover() const { return cover_; }

  // The greyed version of a colour: its brightness in grey, a little lighter.
  static engine::Color Greyed(const engine::Color& c);

  // A rounded box over the quad ll-ul-ur-lr, its corners `radius` units of the quad's own
  // space (ppu: quad units per axis unit) round, in nine slices.
  // `hole` (x0, y0, x1, y1 in the box's own units), if given, is left out: the part that an
  // opaque box drawn next covers anyway, so the software renderer does not blend it twice.
  static void RoundedBox(SpriteBuffer& out, const FontAtlas& font, const engine::Vector3& origin,
                         const engine::Vector3& axisX, const engine::Vector3& axisY, float width,
                         float height, float radius, const engine::Color& color,
                         const engine::Vector4* hole = nullptr);

 private:
  // `onScreen`: `out` is the screen list, whose opaque faces go into cover_.
  void PaintImage(const engine::Image& image, SpriteBuffer& out, bool onScreen);
  void PaintText(const engine::Text& text, SpriteBuffer& out);
  // Takes out of the screen list what an opaque face drawn later hides for sure: the parts of
  // plain boxes and box middles under it (cut round it) and anything wholly under it. The
  // picture stays the same to the pixel; the software renderer blends less.
  void HideCovered(SpriteBuffer& screen);

  const FontAtlas& font_;
  TextLayout layout_;
  std::vector<engine::Vector4> cover_;
  // Where in the screen list each cover_ face starts: what comes before it lies under it.
  std::vector<std::size_t> coverFrom_;
  std::vector<SpriteVertex> kept_;
};

}  // namespace app
