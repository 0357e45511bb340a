// Painting and tapping the full-screen ad.
#include "app/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/UiPainter.h"
#include "engine/platform/SimulatedAdService.h"

namespace app {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Scale for sizes and margins: the shorter side over 720, but never below 1. A 1920 x 1080 screen
// gives 1.5, while 800 x 600 stays at 1 instead of shrinking to 0.83.
float Unit(Vector2 screen) {
  return std::max(1.0f, std::min(screen.x, screen.y) / 720.0f);
}

}  // namespace

bool AdOverlay::Showing(const engine::SimulatedAdService& ads) {
  return ads.adShowing();
}

// Paint and Tap both take the button from here, so the drawn place and the tapped place stay
// together. Y grows upwards, which puts it in the top right corner: on 1920 x 1080 it is 96 wide
// with its lower left at (1794, 954).
Rect AdOverlay::CloseButton(Vector2 screen) {
  const float u = Unit(screen), size = 64 * u, margin = 20 * u;
  return {screen.x - margin - size, screen.y - margin - size, size, size};
}

Rect AdOverlay::Picture(Vector2 screen) {
  // The largest 16:9 picture that leaves room for the texts above and below.
  float w = screen.x * 0.8f, h = w * 9 / 16;
  // Width leads until the height passes 60% of the screen. On 1920 x 1080 the first try is 1536 x
  // 864, over the limit of 648, so it becomes 1152 x 648; on 720 x 1280 the first 576 x 324
  // stands.
  if (h > screen.y * 0.6f) {
    h = screen.y * 0.6f;
    w = h * 16 / 9;
  }
  return {(screen.x - w) / 2, (screen.y - h) / 2, w, h};
}

void AdOverlay::Paint(const engine::SimulatedAdService& ads, Vector2 screen, SpriteBuffer& out) {
  if (!ads.adShowing()) return;
  const bool rewarded = ads.showing() == engine::SimulatedAdService::Showing::RewardedVideo;
  const float length = rewarded ? ads.settings().videoSeconds : ads.settings().interstitialSeconds;
  const float left = ads.secondsLeft();
  const float played = std::max(0.0f, length - left);
  const float u = Unit(screen);
  const UvRect& white = font_.white();

  out.Rect(0, 0, screen.x, screen.y, white, {0.04f, 0.05f, 0.09f, 0.94f});

  // The "video": slanted colour bands drifting across, their hues turning as it plays.
  const Rect pic = Picture(screen);
  constexpr int kBands = 12;
  for (int i = 0; i < kBands; ++i) {
    float x0 = pic.x + pic.width * i / kBands, x1 = pic.x + pic.width * (i + 1) / kBands;
    float hue = i / float(kBands) + played * 0.08f;
    auto channel = [&](float offset) {
      // Each channel stays between 0.15 and 0.95, and offsets about a third of a turn apart give
      // the hue. At 0.08 turns a second the colours come round in 12.5 seconds.
      return 0.55f + 0.4f * std::cos(6.2831853f * (hue + offset));
    };
    Color c{channel(0), channel(0.33f), channel(0.67f), 1};
    float sway = std::sin(played * 1.7f + i * 0.6f) * pic.width * 0.02f;
    out.Quad({x0, pic.y, 0}, {x0 + sway, pic.y + pic.height, 0}, {x1 + sway, pic.y + pic.height, 0},
             {x1, pic.y, 0}, white, c);
  }
  // A progress bar along the picture's foot.
  const float progress = length > 0 ? std::clamp(played / length, 0.0f, 1.0f) : 1;
  out.Rect(pic.x, pic.y - 10 * u, pic.x + pic.width, pic.y - 4 * u, white, {1, 1, 1, 0.2f});
  out.Rect(pic.x, pic.y - 10 * u, pic.x + pic.width * progress, pic.y - 4 * u, white,
           {1, 0.82f, 0.2f, 1});

  auto label = [&](const std::string& text, float size, float centreX, float topY, Color c) {
    TextStyle style;
    style.pixelSize = size * u;
    style.color = c;
    style.align = HorizontalAlign::Center;
    layout_.Layout(font_, text, style);
    out.Text(layout_, {centreX - layout_.width() / 2, topY, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1, 1});
  };
  const float cx = screen.x / 2;
  label(rewarded ? "Rewarded video" : "Advertisement", 34, cx, pic.y + pic.height + 58 * u,
        {1, 1, 1, 1});
  label("AD", 96, cx, pic.y + pic.height / 2 + 56 * u, {1, 1, 1, 0.85f});
  // Rounded up, so 0.2 seconds left still reads 1.
  const int secs = static_cast<int>(std::ceil(left));
  std::string countdown = ads.reachedEnd() ? (rewarded ? "Reward earned" : "Done")
                          : rewarded       ? "Reward in " + std::to_string(secs) + " s"
                                           : std::to_string(secs) + " s";
  label(countdown, 28, cx, pic.y - 22 * u, {1, 0.86f, 0.3f, 1});
  label("F2: watch to the end", 16, cx, 36 * u, {1, 1, 1, 0.4f});

  // The close button: a round white button with a cross.
  const Rect close = CloseButton(screen);
  UiPainter::RoundedBox(out, font_, {close.x, close.y, 0}, {1, 0, 0}, {0, 1, 0}, close.width,
                        close.height, close.width / 2, {1, 1, 1, 0.92f});
  label("\u2715", 34, close.x + close.width / 2, close.y + close.height / 2 + 20 * u,
        {0.1f, 0.1f, 0.12f, 1});
}

// True only when the close button was hit; a tap on the picture is passed on as a click but still
// returns false. The whole square around the round button counts, and it is tested before the
// picture.
bool AdOverlay::Tap(engine::SimulatedAdService& ads, Vector2 point, Vector2 screen) {
  if (!ads.adShowing()) return false;
  if (CloseButton(screen).Contains(point)) {
    ads.PlayerClose();
    return true;
  }
  if (Picture(screen).Contains(point)) ads.PlayerClick();
  return false;
}

}  // namespace app
