// The coin counter, the flight and label templates and the labels' end point. UI sizes are in
// canvas units of the 1080x1920 reference; the flight's speeds are in screen pixels, since a
// flying coin moves in the world plane of a screen canvas.
#include "scene/CoinFlightsBuilder.h"

#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/present/AudioSource.h"
#include "engine/present/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/panel/CoinsText.h"
#include "game/presentation/CoinsAnim.h"
#include "game/presentation/CoinsAnimTarget.h"
#include "game/presentation/FlyAniController.h"
#include "game/presentation/MoveUI.h"
#include "game/presentation/Shake.h"
#include "game/startup/Controller.h"
#include "scene/EffectLooks.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kCoinPath = "CoinsAnim/Coin";
constexpr const char* kFlightPath = "CoinsAnim/CurrencyAnim";

// Drawn above the panel and its popups.
constexpr int kFlightSortingOrder = 50;
constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr float kMatchWidthOrHeight = 0.5f;

// A coin at full size; a flight shows them at 0.2 to 0.5 of it.
constexpr Vector2 kCoinSize{150, 150};
constexpr float kCoinFaceShare = 0.72f;
constexpr float kCoinMarkShare = 0.6f;
const Color kCoinGold = Color::FromBytes(246, 176, 20);
const Color kCoinFace = Color::FromBytes(255, 214, 64);
const Color kCoinMark = Color::FromBytes(214, 132, 0);
// The circle picture draws a round disc.
constexpr const char* kCircle = "circle";

// Speed laws in screen pixels (and degrees) per second, ramping up over two seconds: a coin
// crosses a phone screen in about a second and a half.
constexpr SpeedParam kTranslate{800, 2500, 0.25f, 2};
constexpr SpeedParam kSteer{5, 20, 0.25f, 2};
constexpr SpeedParam kSpin{180, 540, 0.25f, 2};

// The counter in its slot: the coin a few units inside the slot's height, the number beside it.
constexpr float kIconInset = 5;
constexpr float kTextGap = 14;
constexpr float kCoinsFontShare = 0.62f;  // of the slot's height
const Color kCounterBack{0.10f, 0.16f, 0.26f, 0.85f};
const Color kCoinsTextColor{1, 1, 1, 1};
// A quick jolt of the coin, when something asks the counter to shake.
constexpr float kIconShakeSeconds = 0.3f;
constexpr Vector3 kIconShakeStrength{0.3f, 0.3f, 0};

// The labels rise from the world root's anchors over the tram stop to a point above it.
const Vector3 kCoinsEndPoint{-56, -30, 77};
constexpr int kLabelFontSize = 40;
constexpr float kLabelCharacterSize = 0.3f;
const Color kLabelColor = Color::FromBytes(255, 226, 70);

engine::RectTransform& Rect(GameObject& g, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 at, Vector2 size) {
  auto* rt = g.AddComponent<engine::RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *rt;
}

engine::Image& Disc(Scene& s, GameObject& parent, const char* name, Vector2 size, Color color) {
  GameObject& g = s.CreateObject(name, &parent.transform());
  Rect(g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  auto* image = g.AddComponent<engine::Image>();
  image->sprite = kCircle;
  image->color = color;
  image->raycastTarget = false;
  return *image;
}

// A coin's look on `root` (which has its rect): a gold disc, a lighter face and its mark.
void CoinLook(GameObject& root, float size) {
  Scene& s = root.scene();
  auto* rim = root.AddComponent<engine::Image>();
  rim->sprite = kCircle;
  rim->color = kCoinGold;
  rim->raycastTarget = false;
  Disc(s, root, "Face", Vector2(size, size) * kCoinFaceShare, kCoinFace);
  GameObject& mark = s.CreateObject("Mark", &root.transform());
  Rect(mark, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* text = mark.AddComponent<engine::Text>();
  text->text = "$";
  text->fontSize = static_cast<int>(size * kCoinMarkShare);
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kCoinMark;
  text->raycastTarget = false;
}

void BuildCoin(GameObject& root) {
  Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCoinSize);
  CoinLook(root, kCoinSize.x);
}

// The flight object: a screen canvas of its own over everything, and the pool's coin.
void BuildFlight(GameObject& root, const engine::Template& coin) {
  Scene& s = root.scene();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = kFlightSortingOrder;
  auto* scaler = root.AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = kMatchWidthOrHeight;
  GameObject& first = s.Instantiate(coin, &root.transform());
  first.name = "Coin";
  auto* anim = root.AddComponent<CoinsAnim>();
  anim->coinObject = &first;
  anim->translateSpeedParam = kTranslate;
  anim->directionSpeedParam = kSteer;
  anim->rotationSpeedParam = kSpin;
}

void BuildCoinsUpItem(GameObject& root) {
  root.AddComponent<MoveUI>();
  GameObject& label = root.scene().CreateObject("Text", &root.transform());
  auto* text = label.AddComponent<engine::TextMesh>();
  text->fontSize = kLabelFontSize;
  text->characterSize = kLabelCharacterSize;
  text->anchor = engine::TextAnchor::MiddleCenter;
  text->alignment = engine::TextAlignment::Center;
  text->color = kLabelColor;
}

}  // namespace

void BuildCoinFlights(Scene& s, engine::TemplateLibrary& templates, Controller& controller) {
  const engine::Template& coin =
      templates.Add(kCoinPath, std::make_shared<engine::Template>("Coin", BuildCoin));
  const engine::Template& flight = templates.Add(
      kFlightPath, std::make_shared<engine::Template>(
                       "CurrencyAnim", [&coin](GameObject& root) { BuildFlight(root, coin); }));
  templates.Add(FlyAniController::kCoinsUpItemPath,
                std::make_shared<engine::Template>("CoinsUpItem", BuildCoinsUpItem));
  controller.CurrencyAnim = {&flight};

  GameObject& end = s.CreateObject(FlyAniController::kCoinsEndPointName);
  end.transform().SetPosition(kCoinsEndPoint);
}

namespace {

// The coin counter's chime: each time a landing coin jolts the counter, a coin rings (the
// output rings the same chime at most every few hundredths of a second, so a shower of coins
// is a quick ripple, not a roar).
class CoinChime : public engine::Component {
 public:
  engine::Ref<Shake> shake;
  engine::Ref<engine::AudioSource> chime;
  void LateUpdate() override {
    const Shake* sh = shake.get();
    const bool on = sh && sh->isAnim();
    if (on && !was_) {
      if (engine::AudioSource* a = chime.get()) a->Play();
    }
    was_ = on;
  }
  std::string typeName() const override { return "CoinChime"; }

 private:
  bool was_ = false;
};

}  // namespace

GameObject& BuildCoinCounter(Scene& s, GameObject& slot) {
  auto* slotRect = slot.GetComponent<engine::RectTransform>();
  if (!slotRect) {
    throw std::logic_error("BuildCoinCounter: the slot '" + slot.name +
                           "' has no RectTransform; give it the counter's box");
  }
  const float height = slotRect->sizeDelta().y;
  const float iconSize = height - 2 * kIconInset;
  GameObject& counter = s.CreateObject("CoinsCounter", &slot.transform());
  Rect(counter, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* back = counter.AddComponent<engine::Image>();
  back->sprite = "rounded";
  back->color = kCounterBack;

  GameObject& icon = s.CreateObject("CoinsIcon", &counter.transform());
  Rect(icon, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {kIconInset + iconSize / 2, 0},
       {iconSize, iconSize});
  CoinLook(icon, iconSize);
  auto* shake = icon.AddComponent<Shake>();
  shake->shakeType = ShakeType::SCALE;
  shake->duration = kIconShakeSeconds;
  shake->strength = kIconShakeStrength;
  auto* target = icon.AddComponent<CoinsAnimTarget>();
  target->endpos = &icon.transform();
  target->shakeAnim = shake;
  auto* chime = icon.AddComponent<CoinChime>();
  chime->shake = shake;
  auto* ring = icon.AddComponent<engine::AudioSource>();
  ring->clip = clips::kCoin;
  ring->playOnAwake = false;
  ring->volume = 0.6f;
  chime->chime = ring;

  GameObject& number = s.CreateObject("CoinsText", &counter.transform());
  // Pivot on its left edge, so the swell grows away from the coin.
  Rect(number, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto& rt = *number.GetComponent<engine::RectTransform>();
  rt.SetOffsetMin({kIconInset + iconSize + kTextGap, 0});
  rt.SetOffsetMax({-kTextGap, 0});
  auto* text = number.AddComponent<engine::Text>();
  text->fontSize = static_cast<int>(height * kCoinsFontShare);
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->color = kCoinsTextColor;
  text->raycastTarget = false;
  number.AddComponent<CoinsText>()->scaleAnim = true;
  return counter;
}

}  // namespace scene
