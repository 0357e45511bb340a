// The simulated ad network's ads, drawn over the whole screen while one shows: a dark cover, a
// "video" (moving colour bands, so it is plainly playing), what kind of ad it is, a countdown
// to its end and a close button. The ad takes every tap while it shows: a tap on the close
// button closes it early (a rewarded video then gives no reward), a tap on the picture is a
// click on the ad. F2 watches the rest at once, for developers who have seen enough ads.
#pragma once

#include "app/FontAtlas.h"
#include "app/SpriteBuffer.h"
#include "app/TextLayout.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class SimulatedAdService;
}

namespace app {

class AdOverlay {
 public:
  explicit AdOverlay(const FontAtlas& font) : font_(font) {}

  static bool Showing(const engine::SimulatedAdService& ads);
  // Draws the ad for a screen of this size (pixels, origin bottom left).
  void Paint(const engine::SimulatedAdService& ads, engine::Vector2 screen, SpriteBuffer& out);
  // A tap released at `point`: the close button closes the ad, the picture clicks it.
  // Returns true when the tap closed the ad.
  bool Tap(engine::SimulatedAdService& ads, engine::Vector2 point, engine::Vector2 screen);

  static engine::Rect CloseButton(engine::Vector2 screen);
  static engine::Rect Picture(engine::Vector2 screen);

 private:
  const FontAtlas& font_;
  TextLayout layout_;
};

}  // namespace app
