// The main panel area, built in code. Sizes are in canvas units of the reference resolution (a
// portrait phone, 1080x1920); the canvas scaler fits them to the real screen, halfway between
// fitting the width and the height, so a landscape window gets the same units on a wider
// canvas: everything hangs from the screen's edges or its centre and keeps clear of the others.
#include "scene/MainPanelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/present/Animator.h"
#include "engine/present/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemButton.h"
#include "game/panel/BackButton.h"
#include "game/panel/ChangeScenariosWin.h"
#include "game/panel/ChangsScenariosItem.h"
#include "game/panel/MainPanel.h"
#include "game/panel/OfflineRewardPopUp.h"
#include "game/panel/SettingPopUp.h"
#include "game/platform/IsVedioReady.h"
#include "game/presentation/SafeAreaStretch.h"
#include "game/presentation/ScenesManager.h"
#include "scene/CoinFlightsBuilder.h"
#include "scene/UiIcons.h"
#include "scene/WorldLooks.h"

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;

constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr float kMatchWidthOrHeight = 0.5f;
constexpr int kSortingOrder = 0;

// Shared looks.
constexpr const char* kRounded = "rounded";   // any sprite name draws a rounded box
constexpr const char* kCircle = "circle";     // a round disc
constexpr const char* kBubble = "bubble";     // a round button, its side showing below
constexpr const char* kToyButton = "button";  // a rounded button, its side showing below
constexpr const char* kCard = "card";         // a rounded card with a soft shadow
constexpr const char* kPill = "pill";         // a box with round ends
constexpr Color kWhite{1, 1, 1, 1};
const Color kInk = Color::FromBytes(45, 45, 70);
const Color kGreen = Color::FromBytes(80, 190, 90);
const Color kPurple = Color::FromBytes(150, 90, 230);
const Color kRed = Color::FromBytes(235, 70, 70);
// The greyed-out look of an upgrade button that cannot be bought, or of a setting that is off.
const engine::Material kNoColor{"NoColor", {0.55f, 0.55f, 0.55f, 1}, "", engine::Surface::Greyed};

// The top bar: two rows across the top edge.
constexpr float kTopBarHeight = 250;
constexpr float kEdge = 30;  // distance from the screen's edges
const Color kPlateColor{0.08f, 0.12f, 0.22f, 0.75f};
constexpr Vector2 kLvBadgeSize{190, 110};
const Color kLvBadgeColor = Color::FromBytes(255, 165, 40);
constexpr int kLvFontSize = 54;
constexpr Vector2 kProgressSize{520, 72};
constexpr float kProgressX = -20;  // between the badge and the level-up button in portrait
constexpr float kProgressY = -44;
constexpr float kProgressInset = 6;
const Color kProgressBack = Color::FromBytes(15, 20, 35);
const Color kProgressFill = Color::FromBytes(90, 215, 95);
constexpr int kProgressFontSize = 40;
constexpr Vector2 kLvUpSize{240, 110};
const Color kLvUpColor = Color::FromBytes(255, 205, 40);
constexpr int kLvUpFontSize = 34;
constexpr float kHighlightOutset = 10;
const Color kHighlightColor = Color::FromBytes(255, 250, 215);
constexpr float kRow2Y = -150;
constexpr Vector2 kCoinsSlotSize{500, 80};
constexpr Vector2 kWorldCaptionSize{400, 70};
constexpr int kWorldCaptionFontSize = 36;

// The level-up button's swell while it can be pressed: the clip its animator plays.
constexpr const char* kPulseState = "Pulse";
constexpr float kPulseLength = 0.9f;
constexpr float kPulseAmount = 0.06f;

// The side columns of round buttons, below the top bar.
constexpr float kColumnTop = -(kTopBarHeight + 20);
constexpr float kColumnEdge = 24;
constexpr float kRoundButtonSize = 150;
constexpr float kRoundButtonStep = 170;
constexpr int kRoundFontSize = 26;
constexpr int kRoundIconSize = 64;
constexpr float kRoundLabelHeight = 44;
constexpr float kRedPointSize = 44;

// The bar of the three upgrade buttons along the bottom, centred, so the side columns keep
// their room in a landscape window too.
constexpr float kPanelHeight = 300;
constexpr float kPanelBottomMargin = 20;
constexpr Color kPanelColor{0.10f, 0.16f, 0.26f, 0.85f};
constexpr Vector2 kButtonSize{310, 240};
constexpr float kButtonX[3] = {-340, 0, 340};
constexpr float kTitleY = 78;
constexpr float kTitleX = 30;  // right of the icon
constexpr float kLvTextY = 12;
constexpr float kLvPriceY = -66;
constexpr Vector2 kItemLabelSize{290, 60};
constexpr Vector2 kTitleSize{200, 60};
constexpr Vector2 kPricePlateSize{270, 66};
constexpr int kTitleFontSize = 36;
constexpr int kLvTextFontSize = 46;
constexpr int kLvPriceFontSize = 38;
constexpr int kItemIconSize = 48;
constexpr Vector2 kItemIconAt{-100, 78};
const Color kPricePlate{0.16f, 0.12f, 0.30f, 0.55f};
// The press bounce: a short one-shot clip that returns to the resting state.
constexpr const char* kIdleState = "Idle";
constexpr const char* kPressState = "LevelUpButton";
constexpr float kPressLength = 0.25f;

// The popups: a card over the dimmed scene.
const Color kDim{0, 0, 0, 0.6f};
const Color kCardColor = Color::FromBytes(250, 246, 238);
constexpr float kTitleHeight = 90;
constexpr float kTitleTop = 40;
constexpr float kRibbonHeight = 118;
constexpr float kRibbonTop = 26;
constexpr float kRibbonInset = 26;
const Color kRibbonColor = Color::FromBytes(255, 196, 60);
constexpr int kTitleIconSize = 56;
constexpr int kPopupTitleFontSize = 58;
constexpr float kContentTop = 150;
constexpr float kContentMargin = 40;
constexpr float kCloseSize = 110;
constexpr float kCloseInset = 30;
constexpr int kCloseFontSize = 52;
constexpr Vector2 kWideButton{620, 140};
constexpr int kWideFontSize = 44;
constexpr int kBodyFontSize = 40;
constexpr int kAmountFontSize = 96;

// The world popup's 2x2 grid of world buttons.
constexpr Vector2 kWorldButtonSize{370, 320};
constexpr float kWorldGridX = 200;
constexpr float kWorldGridY = 175;
constexpr float kSwatchInset = 18;
constexpr float kSwatchHeight = 150;
constexpr int kWorldNameFontSize = 40;
const Color kLockShade{0.1f, 0.1f, 0.15f, 0.65f};
constexpr int kLockFontSize = 46;
constexpr int kLockIconSize = 44;

// The level-up celebration over the level-up card: a trophy and stars that twinkle.
constexpr int kTrophySize = 150;
constexpr float kTrophyY = 60;  // above the card's top edge
constexpr int kStarSize = 56;
const Color kGold = Color::FromBytes(255, 200, 40);

// Sound clips the front end makes (the names of its synthesised effects).
constexpr const char* kPurchaseClip = "purchase";
constexpr const char* kLevelUpClip = "levelup";
constexpr const char* kDeniedClip = "denied";
constexpr const char* kTapClip = "tap";
// The purchase pop: how much a bought button swells at the top of its press.
constexpr float kPressPop = 0.14f;

// ---------------------------------------------------------------- small builders

engine::RectTransform& Box(GameObject& obj, Vector2 anchor, Vector2 pivot, Vector2 at,
                           Vector2 size) {
  auto* rt = obj.AddComponent<engine::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *rt;
}

// Fills its parent, less `inset` on every side.
engine::RectTransform& Fill(GameObject& obj, float inset = 0) {
  auto* rt = obj.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({inset, inset});
  rt->SetOffsetMax({-inset, -inset});
  return *rt;
}

GameObject& Node(Scene& s, GameObject& parent, const std::string& name) {
  return s.CreateObject(name, &parent.transform());
}

engine::Image& Picture(GameObject& obj, Color color, const char* sprite = "") {
  auto* image = obj.AddComponent<engine::Image>();
  image->color = color;
  image->sprite = sprite;
  return *image;
}

// A text filling its object's box.
engine::Text& Words(GameObject& obj, const std::string& text, int fontSize, Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  auto* t = obj.AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->raycastTarget = false;  // a tap on the words is a tap on what they are on
  return *t;
}

engine::Text& Caption(Scene& s, GameObject& parent, const char* name, const std::string& text,
                      int fontSize, Color color) {
  GameObject& obj = Node(s, parent, name);
  Fill(obj);
  return Words(obj, text, fontSize, color);
}

// An icon from the icon font, centred on `at` from its anchor in the parent.
engine::Text& IconAt(Scene& s, GameObject& parent, const char* icon, Vector2 anchor, Vector2 at,
                     int size, Color color, const char* name = "Icon") {
  GameObject& obj = Node(s, parent, name);
  Box(obj, anchor, {0.5f, 0.5f}, at, {size * 1.4f, size * 1.4f});
  return Words(obj, icon, size, color);
}

// A sound the front end plays when the source is played (or its object switched on, with
// `onEnable`). Added where its object is already in its final state, so building the scene
// plays nothing.
engine::AudioSource& Sound(GameObject& obj, const char* clip, bool onEnable) {
  auto* source = obj.AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->playOnAwake = onEnable;
  return *source;
}

// A button with its picture; `caption` (if any) is its child 0.
engine::Button& MakeButton(Scene& s, GameObject& obj, Color color, const char* sprite,
                           const std::string& caption, int fontSize, Color captionColor = kWhite) {
  engine::Image& bg = Picture(obj, color, sprite);
  auto* button = obj.AddComponent<engine::Button>();
  button->targetGraphic = &bg;
  if (!caption.empty()) Caption(s, obj, "Label", caption, fontSize, captionColor);
  return *button;
}

void Bind(engine::Button& button, MainPanel& panel, void (MainPanel::*fn)()) {
  button.onClick.AddListener([p = engine::Ref<MainPanel>(&panel), fn] {
    if (MainPanel* m = p.get()) (m->*fn)();
  });
}

// ---------------------------------------------------------------- scene behaviours

// The level-up button's clip: while its animator runs, the button gently swells and shrinks.
class PulseClip : public engine::Component {
 public:
  void LateUpdate() override {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator || !animator->enabled() || !animator->IsInState(kPulseState)) return;
    const float phase = animator->normalizedTime() * 2 * std::numbers::pi_v<float>;
    const float k = 1 + kPulseAmount * std::sin(phase);
    transform().SetLocalScale({k, k, 1});
  }
  std::string typeName() const override { return "PulseClip"; }
};

// The upgrade buttons' press: a quick pop while the animator plays the press, then back to
// rest. A press that bought a level pops harder and plays the purchase sound; one that could
// not pay gives a short low note.
class PressClip : public engine::Component {
 public:
  engine::Ref<engine::Text> level;  // the level text the purchase changes
  engine::Ref<engine::AudioSource> bought, denied;

  void LateUpdate() override {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    const engine::Text* lv = level.get();
    const std::string& now = lv ? lv->text : empty_;
    // Every tap plays the press (the animator counts each one); a tap that bought a level
    // has changed the level text in the same frame.
    const bool pressed = seenPlays_ >= 0 && animator->playCount() != seenPlays_;
    if (pressed) {
      purchased_ = !seenLevel_.empty() && now != seenLevel_;
      if (engine::AudioSource* a = purchased_ ? bought.get() : denied.get()) a->Play();
      popTime_ = 0;
    }
    seenPlays_ = animator->playCount();
    seenLevel_ = now;
    float k = 1;
    if (popTime_ >= 0) {
      popTime_ += engine::Time::deltaTime();
      const float u = popTime_ / kPressLength;
      if (u >= 1) {
        popTime_ = -1;
      } else {
        const float amount = purchased_ ? kPressPop : kPressPop * 0.4f;
        k = 1 + amount * std::sin(u * std::numbers::pi_v<float>);
      }
    }
    transform().SetLocalScale({k, k, 1});
  }
  std::string typeName() const override { return "PressClip"; }

 private:
  std::string seenLevel_;
  const std::string empty_;
  std::int64_t seenPlays_ = -1;
  bool purchased_ = false;
  float popTime_ = -1;
};

// Stars and icons that twinkle: they swell and shrink out of step with one another, with a
// slow turn, while their object is on.
class Twinkle : public engine::Component {
 public:
  float phase = 0;
  float speed = 2.5f;
  float amount = 0.18f;
  float turn = 0;  // degrees a second
  void Update() override {
    time_ += engine::Time::deltaTime();
    const float k = 1 + amount * std::sin(time_ * speed + phase);
    transform().SetLocalScale({k, k, 1});
    if (turn != 0) transform().SetLocalEulerAngles({0, 0, std::sin(time_ * 0.8f + phase) * turn});
  }
  void OnEnable() override { time_ = 0; }
  std::string typeName() const override { return "Twinkle"; }

 private:
  float time_ = 0;
};

// The caption of the world on show, from the current world root.
class WorldCaption : public engine::Component {
 public:
  void LateUpdate() override {
    auto* text = GetComponent<engine::Text>();
    if (!text || !ScenesManager::Instances) return;
    const SecenesType world = ScenesManager::Instances->secenesType;
    if (world == shown_ && !text->text.empty()) return;
    shown_ = world;
    text->text = "World " + std::to_string(static_cast<int>(world)) + " - " + LookOf(world).caption;
  }
  std::string typeName() const override { return "WorldCaption"; }

 private:
  SecenesType shown_ = SecenesType::None;
};

// ---------------------------------------------------------------- the top bar

// The level-up button's face: its caption, with room for the icon on its left.
void LevelUpFace(Scene& s, GameObject& obj) {
  Caption(s, obj, "Label", "LEVEL UP", kLvUpFontSize, kInk)
      .gameObject()
      .GetComponent<engine::RectTransform>()
      ->SetOffsetMin({50, 0});
  IconAt(s, obj, icons::kLevelUp, {0, 0.5f}, {40, 0}, 38, kInk);
}

void LevelUpButton(Scene& s, GameObject& bar, MainPanel& panel) {
  GameObject& obj = Node(s, bar, "LvUpButton");
  Box(obj, {1, 1}, {1, 1}, {-kEdge, -24}, kLvUpSize);
  engine::Image& bg = Picture(obj, kLvUpColor, kToyButton);
  auto& button = *obj.AddComponent<engine::Button>();
  button.targetGraphic = &bg;
  // Child 0: the face of the button as it rests.
  GameObject& face = Node(s, obj, "Face");
  Fill(face);
  LevelUpFace(s, face);
  // Child 1: the highlight, a bright rim in the button's own rounded shape. Children draw over
  // their parent, so the rim comes with a copy of the button's face drawn over its middle.
  GameObject& highlight = Node(s, obj, "Highlight");
  Fill(highlight, -kHighlightOutset);
  Picture(highlight, kHighlightColor, kToyButton).raycastTarget = false;
  GameObject& lit = Node(s, highlight, "Face");
  Fill(lit, kHighlightOutset);
  Picture(lit, kLvUpColor, kToyButton).raycastTarget = false;
  LevelUpFace(s, lit);
  highlight.SetActive(false);
  button.interactable = false;

  auto* animator = obj.AddComponent<engine::Animator>();
  animator->AddState({kPulseState, kPulseLength, true, "", {}});
  animator->defaultState = kPulseState;
  animator->SetEnabled(false);
  obj.AddComponent<PulseClip>();

  Bind(button, panel, &MainPanel::OpenUpgradePopup);
  panel.LvUpButton = &button;
}

void TopBar(Scene& s, GameObject& root, MainPanel& panel) {
  GameObject& bar = Node(s, root, "TopBar");
  auto* rt = bar.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, kTopBarHeight});
  rt->SetAnchoredPosition({0, 0});
  // No plate of its own: the park shows between the bar's pieces, each on its own background.

  GameObject& badge = Node(s, bar, "LvBadge");
  Box(badge, {0, 1}, {0, 1}, {kEdge, -24}, kLvBadgeSize);
  Picture(badge, kLvBadgeColor, kPill);
  panel.Lv = &Caption(s, badge, "Lv", "LV.1", kLvFontSize, kWhite);
  IconAt(s, badge, icons::kStar, {0, 1}, {20, -16}, 36, kGold, "Star")
      .gameObject()
      .AddComponent<Twinkle>();

  GameObject& back = Node(s, bar, "ProcessBar");
  Box(back, {0.5f, 1}, {0.5f, 1}, {kProgressX, kProgressY}, kProgressSize);
  Picture(back, kProgressBack, kPill);
  GameObject& fill = Node(s, back, "ProcessFill");
  Fill(fill, kProgressInset);
  engine::Image& fillImage = Picture(fill, kProgressFill, kPill);
  fillImage.type = engine::Image::Type::Filled;
  fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
  fillImage.fillOrigin = 0;
  fillImage.SetFillAmount(0);
  panel.processImg = &fillImage;
  panel.processText = &Caption(s, back, "ProcessText", "0 / 100", kProgressFontSize, kWhite);

  LevelUpButton(s, bar, panel);

  // The coin counter, where flying coins land.
  GameObject& coins = Node(s, bar, "CoinsSlot");
  Box(coins, {0, 1}, {0, 1}, {kEdge, kRow2Y}, kCoinsSlotSize);
  BuildCoinCounter(s, coins);

  GameObject& plate = Node(s, bar, "WorldPlate");
  Box(plate, {1, 1}, {1, 1}, {-kEdge, kRow2Y}, kWorldCaptionSize);
  Picture(plate, kPlateColor, kPill).raycastTarget = false;
  GameObject& world = Node(s, plate, "WorldCaption");
  Fill(world);
  world.GetComponent<engine::RectTransform>()->SetOffsetMin({50, 0});
  IconAt(s, plate, icons::kWorlds, {0, 0.5f}, {42, 0}, 34, Color::FromBytes(150, 210, 255));
  Words(world, "", kWorldCaptionFontSize, kWhite);
  world.AddComponent<WorldCaption>();
}

// ---------------------------------------------------------------- the side columns

GameObject& Column(Scene& s, GameObject& root, const char* name, float side) {
  GameObject& column = Node(s, root, name);
  const float x = side == 0 ? kColumnEdge : -kColumnEdge;
  Box(column, {side, 1}, {side, 1}, {x, kColumnTop}, {kRoundButtonSize, 4 * kRoundButtonStep});
  return column;
}

engine::Button& RoundButton(Scene& s, GameObject& column, const char* name, int index, Color color,
                            const char* caption, const char* icon, bool redPoint) {
  GameObject& obj = Node(s, column, name);
  Box(obj, {0.5f, 1}, {0.5f, 1}, {0, -kRoundButtonStep * static_cast<float>(index)},
      {kRoundButtonSize, kRoundButtonSize});
  engine::Button& button = MakeButton(s, obj, color, kBubble, caption, kRoundFontSize);
  // The caption along the bottom, the icon above it.
  auto* label = obj.transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
  label->SetAnchors({0, 0}, {1, 0});
  label->SetPivot({0.5f, 0});
  label->SetSizeDelta({0, kRoundLabelHeight});
  label->SetAnchoredPosition({0, 14});
  if (redPoint) {
    // Child 1: the red point of a hint.
    GameObject& point = Node(s, obj, "RedPoint");
    Box(point, {1, 1}, {0.5f, 0.5f}, {-kRedPointSize / 2, -kRedPointSize / 2},
        {kRedPointSize, kRedPointSize});
    Picture(point, kRed, kCircle).raycastTarget = false;
    point.SetActive(false);
  }
  IconAt(s, obj, icon, {0.5f, 0.5f}, {0, 18}, kRoundIconSize, kWhite);
  return button;
}

// ---------------------------------------------------------------- the upgrade bar

engine::Text& ItemLabel(Scene& s, GameObject& parent, const char* name, float y, int fontSize) {
  GameObject& obj = Node(s, parent, name);
  Box(obj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, kItemLabelSize);
  return Words(obj, "", fontSize, kWhite);
}

struct ItemRecipe {
  const char* name;
  const char* title;
  ItemType type;
  const char* icon;
  Color color;
};
const ItemRecipe kItems[3] = {
    {"ToolsButton", "Tools", ItemType::m_iToolslv, icons::kTools, Color::FromBytes(255, 190, 50)},
    {"SpeedButton", "Speed", ItemType::m_iSpeedlv, icons::kSpeed, Color::FromBytes(110, 205, 255)},
    {"GarbageButton", "Garbage", ItemType::m_iGarbagelv, icons::kGarbage,
     Color::FromBytes(140, 225, 110)},
};

void UpgradeButton(Scene& s, GameObject& bar, const ItemRecipe& recipe, float x) {
  GameObject& obj = Node(s, bar, recipe.name);
  Box(obj, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, kButtonSize);
  engine::Image& bg = Picture(obj, recipe.color, kToyButton);
  auto* button = obj.AddComponent<engine::Button>();
  button->targetGraphic = &bg;
  auto* animator = obj.AddComponent<engine::Animator>();
  animator->AddState({kIdleState, 1, true, "", {}});
  animator->AddState({kPressState, kPressLength, false, kIdleState, {}});
  animator->defaultState = kIdleState;

  engine::Text& title = ItemLabel(s, obj, "Title", kTitleY, kTitleFontSize);
  title.text = recipe.title;
  title.color = kInk;
  title.rectTransform()->SetSizeDelta(kTitleSize);
  title.rectTransform()->SetAnchoredPosition({kTitleX, kTitleY});
  engine::Text& lvText = ItemLabel(s, obj, "LvText", kLvTextY, kLvTextFontSize);
  lvText.color = kInk;
  GameObject& plate = Node(s, obj, "PricePlate");
  Box(plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kLvPriceY}, kPricePlateSize);
  Picture(plate, kPricePlate, kPill).raycastTarget = false;
  engine::Text& lvPrice = ItemLabel(s, obj, "LvPrice", kLvPriceY, kLvPriceFontSize);
  IconAt(s, obj, recipe.icon, {0.5f, 0.5f}, kItemIconAt, kItemIconSize, kInk);

  auto* item = obj.AddComponent<ItemButton>();
  item->itemType = recipe.type;
  item->LvText = lvText;
  item->LvPrice = lvPrice;
  item->NoColor = kNoColor;
  item->NoColorbg = bg;
  item->animator = animator;
  button->onClick.AddListener([item = engine::Ref<ItemButton>(item)] {
    if (item) item->OnClickButton();
  });
  auto* press = obj.AddComponent<PressClip>();
  press->level = &lvText;
  press->bought = &Sound(obj, kPurchaseClip, false);
  press->denied = &Sound(obj, kDeniedClip, false);
}

GameObject& UpgradeBar(Scene& s, GameObject& root) {
  GameObject& bar = Node(s, root, "UpgradePanel");
  auto* rt = bar.AddComponent<engine::RectTransform>();
  // Stretched along the bottom edge, as tall as the buttons need.
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeDelta({0, kPanelHeight});
  rt->SetAnchoredPosition({0, kPanelBottomMargin});
  Picture(bar, kPanelColor, kCard);
  for (int i = 0; i < 3; ++i) UpgradeButton(s, bar, kItems[i], kButtonX[i]);
  return bar;
}

// ---------------------------------------------------------------- popups

struct Popup {
  GameObject* root;
  GameObject* card;
  GameObject* content;
  engine::Button* close;
};

// A hidden modal card: the dimmed screen (which swallows taps meant for the scene), the card
// with its title and content, and the close button on the card's corner, which the back key
// presses too.
Popup MakePopup(Scene& s, GameObject& panelObj, const char* field, const char* title,
                Vector2 cardSize) {
  GameObject& root = Node(s, panelObj, field);
  Fill(root);
  Picture(root, kDim);
  // On a notched phone the dimmer reaches behind the notch and the home bar, past the panel's
  // inset area.
  root.AddComponent<SafeAreaStretch>();

  GameObject& card = Node(s, root, "Card");
  Box(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, cardSize);
  Picture(card, kCardColor, kCard);
  // The title sits on a bright ribbon across the card's top.
  GameObject& ribbon = Node(s, card, "Ribbon");
  Box(ribbon, {0.5f, 1}, {0.5f, 1}, {0, -kRibbonTop},
      {cardSize.x - 2 * kRibbonInset, kRibbonHeight});
  Picture(ribbon, kRibbonColor, kRounded).raycastTarget = false;
  GameObject& heading = Node(s, card, "Title");
  Box(heading, {0.5f, 1}, {0.5f, 1}, {0, -kTitleTop}, {cardSize.x - 2 * kCloseSize, kTitleHeight});
  Words(heading, title, kPopupTitleFontSize, kInk);
  GameObject& content = Node(s, card, "Content");
  auto* crt = content.AddComponent<engine::RectTransform>();
  crt->SetAnchors({0, 0}, {1, 1});
  crt->SetOffsetMin({kContentMargin, kContentMargin});
  crt->SetOffsetMax({-kContentMargin, -kContentTop});

  GameObject& closeObj = Node(s, root, "Close");
  Box(closeObj, {0.5f, 0.5f}, {0.5f, 0.5f},
      {cardSize.x / 2 - kCloseInset, cardSize.y / 2 - kCloseInset}, {kCloseSize, kCloseSize});
  engine::Button& close = MakeButton(s, closeObj, kRed, kBubble, "X", kCloseFontSize);
  closeObj.AddComponent<BackButton>();

  root.SetActive(false);
  // A soft click as the card opens.
  Sound(root, kTapClip, true);
  return {&root, &card, &content, &close};
}

GameObject& At(Scene& s, GameObject& parent, const char* name, Vector2 anchor, Vector2 at,
               Vector2 size) {
  GameObject& obj = Node(s, parent, name);
  Box(obj, anchor, {0.5f, 0.5f}, at, size);
  return obj;
}

engine::Text& Line(Scene& s, GameObject& parent, const char* name, const std::string& text, float y,
                   float height, int fontSize, Color color = kInk) {
  GameObject& obj = Node(s, parent, name);
  auto* rt = obj.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, height});
  rt->SetAnchoredPosition({0, y});
  return Words(obj, text, fontSize, color);
}

engine::Button& WideButton(Scene& s, GameObject& parent, const char* name, float y, Color color,
                           const std::string& caption) {
  GameObject& obj = At(s, parent, name, {0.5f, 0}, {0, y}, kWideButton);
  return MakeButton(s, obj, color, kToyButton, caption, kWideFontSize);
}

// A wide button with an icon before its caption.
engine::Button& WideButton(Scene& s, GameObject& parent, const char* name, float y, Color color,
                           const std::string& caption, const char* icon) {
  engine::Button& b = WideButton(s, parent, name, y, color, caption);
  GameObject& obj = b.gameObject();
  obj.transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>()->SetOffsetMin(
      {70, 0});
  IconAt(s, obj, icon, {0, 0.5f}, {80, 0}, 52, kWhite);
  return b;
}

// The icon at the left end of a popup's title ribbon.
void TitleIcon(Scene& s, const Popup& p, const char* icon) {
  IconAt(s, *p.card, icon, {0, 1}, {kRibbonInset + 70, -kRibbonTop - kRibbonHeight / 2},
         kTitleIconSize, kInk, "TitleIcon");
}

void UpgradePopup(Scene& s, GameObject& panelObj, MainPanel& panel) {
  Popup p = MakePopup(s, panelObj, "UpgradePopup", "Level up!", {860, 820});
  Line(s, *p.content, "RewardCaption", "Your reward", 0, 70, kBodyFontSize);
  panel.LvBaseCoins = &Line(s, *p.content, "Reward", "+0.00", -80, 130, kAmountFontSize, kGreen);
  // The celebration: a trophy over the card's top edge among twinkling stars, and a fanfare.
  GameObject& party = Node(s, *p.card, "Celebration");
  Box(party, {0.5f, 1}, {0.5f, 0.5f}, {0, kTrophyY}, {10, 10});
  struct StarAt {
    Vector2 at;
    float size;
  };
  const StarAt stars[] = {{{-190, -10}, 1},  {{190, -10}, 1},     {{-120, 70}, 0.7f},
                          {{120, 70}, 0.7f}, {{-300, -60}, 0.6f}, {{300, -60}, 0.6f}};
  int k = 0;
  for (const StarAt& st : stars) {
    auto* tw = IconAt(s, party, icons::kStar, {0.5f, 0.5f}, st.at,
                      static_cast<int>(kStarSize * st.size), kGold, "Star")
                   .gameObject()
                   .AddComponent<Twinkle>();
    tw->phase = 1.3f * static_cast<float>(k++);
    tw->amount = 0.3f;
    tw->speed = 5;
  }
  GameObject& glow = Node(s, party, "Glow");
  Box(glow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
  Picture(glow, {1, 0.9f, 0.4f, 0.35f}, kCircle).raycastTarget = false;
  glow.AddComponent<Twinkle>()->amount = 0.12f;
  auto* trophy =
      IconAt(s, party, icons::kTrophy, {0.5f, 0.5f}, {0, 0}, kTrophySize, kGold, "Trophy")
          .gameObject()
          .AddComponent<Twinkle>();
  trophy->amount = 0.06f;
  trophy->turn = 6;
  Sound(*p.root, kLevelUpClip, true);
  engine::Button& plain = WideButton(s, *p.content, "LevelUpPlain", 260, kGreen, "Collect");
  plain.onClick.AddListener([m = engine::Ref<MainPanel>(&panel)] {
    if (!m) return;
    m->LvUpClicks(1);
    m->CloseUpgradePopup();
  });
  engine::Button& video =
      WideButton(s, *p.content, "LevelUpVideo", 90, kPurple, "Watch a video: x3", icons::kVideo);
  video.gameObject().AddComponent<IsVedioReady>();
  video.onClick.AddListener([m = engine::Ref<MainPanel>(&panel)] {
    if (m) m->LvUpClicks(MainPanel::kVideoMultiple);
  });
  Bind(*p.close, panel, &MainPanel::CloseUpgradePopup);
  panel.UpgradePopup = p.root;
}

void WorldButton(Scene& s, GameObject& list, MainPanel& panel, const WorldLook& look, int index) {
  const int n = static_cast<int>(look.world);
  const float x = index % 2 == 0 ? -kWorldGridX : kWorldGridX;
  const float y = index < 2 ? kWorldGridY : -kWorldGridY;
  GameObject& obj =
      At(s, list, ("World_" + std::to_string(n)).c_str(), {0.5f, 0.5f}, {x, y}, kWorldButtonSize);
  engine::Button& button = MakeButton(s, obj, kWhite, kToyButton, "", 0);
  GameObject& swatch = Node(s, obj, "Swatch");
  auto* srt = swatch.AddComponent<engine::RectTransform>();
  srt->SetAnchors({0, 1}, {1, 1});
  srt->SetPivot({0.5f, 1});
  srt->SetSizeDelta({-2 * kSwatchInset, kSwatchHeight});
  srt->SetAnchoredPosition({0, -kSwatchInset});
  Picture(swatch, look.ground, kRounded).raycastTarget = false;
  GameObject& name = Node(s, obj, "Name");
  auto* nrt = name.AddComponent<engine::RectTransform>();
  nrt->SetAnchors({0, 0}, {1, 0});
  nrt->SetPivot({0.5f, 0});
  nrt->SetSizeDelta({0, kWorldButtonSize.y - kSwatchHeight - 2 * kSwatchInset});
  nrt->SetAnchoredPosition({0, kSwatchInset});
  Words(name, "World " + std::to_string(n) + "\n" + look.caption, kWorldNameFontSize, kInk);

  auto* item = obj.AddComponent<ChangsScenariosItem>();
  item->scenesType = look.world;
  if (look.world != SecenesType::World_1) {
    GameObject& lock = Node(s, obj, "Lock");
    Fill(lock);
    Picture(lock, kLockShade, kRounded).raycastTarget = false;
    // The level it needs, over the swatch, clear of the world's name.
    GameObject& need = Node(s, lock, "LockText");
    auto* lrt = need.AddComponent<engine::RectTransform>();
    lrt->SetAnchors({0, 1}, {1, 1});
    lrt->SetPivot({0.5f, 1});
    lrt->SetSizeDelta({-2 * kSwatchInset, kSwatchHeight});
    lrt->SetAnchoredPosition({0, -kSwatchInset});
    item->LockTextLv = &Words(need, "", kLockFontSize, kWhite);
    need.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -kSwatchInset - 40});
    IconAt(s, lock, icons::kLock, {0.5f, 1}, {0, -kSwatchInset - 42}, kLockIconSize, kWhite);
    item->LockObj.push_back(&lock);
  }

  static void (MainPanel::*const kChange[4])() = {
      &MainPanel::ChangeWord_1, &MainPanel::ChangeWord_2, &MainPanel::ChangeWord_3,
      &MainPanel::ChangeWord_4};
  auto change = kChange[n - 1];
  button.onClick.AddListener([m = engine::Ref<MainPanel>(&panel), change] {
    if (!m) return;
    (m.get()->*change)();
    m->CloseChangeScenariosPopup();
  });
}

void WorldPopup(Scene& s, GameObject& panelObj, MainPanel& panel) {
  Popup p = MakePopup(s, panelObj, "ChangeScenar", "Worlds", {900, 930});
  // The content holds the world buttons only: their child order is the worlds' order.
  int i = 0;
  for (const WorldLook& look : WorldLooks()) WorldButton(s, *p.content, panel, look, i++);
  p.content->AddComponent<ChangeScenariosWin>();
  TitleIcon(s, p, icons::kWorlds);
  Bind(*p.close, panel, &MainPanel::CloseChangeScenariosPopup);
  panel.ChangeScenar = p.root;
}

void SettingsPopup(Scene& s, GameObject& panelObj, MainPanel& panel) {
  Popup p = MakePopup(s, panelObj, "SettingPopup", "Settings", {820, 720});
  auto* settings = p.root->AddComponent<SettingPopUp>();
  settings->NoColor = kNoColor;
  Line(s, *p.content, "Hint", "Tap to switch on or off.\nA grey one is off.", 0, 110,
       kBodyFontSize);
  engine::Button& sound =
      WideButton(s, *p.content, "AudioToggle", 250, kGreen, "Sound", icons::kSound);
  engine::Button& vibration =
      WideButton(s, *p.content, "VibrationToggle", 80, kGreen, "Vibration", icons::kVibration);
  TitleIcon(s, p, icons::kSettings);
  settings->audio = sound.GetComponent<engine::Image>();
  settings->vibration = vibration.GetComponent<engine::Image>();
  auto bind = [&](engine::Button& b, void (SettingPopUp::*fn)()) {
    b.onClick.AddListener([sp = engine::Ref<SettingPopUp>(settings), fn] {
      if (SettingPopUp* x = sp.get()) (x->*fn)();
    });
  };
  bind(sound, &SettingPopUp::AudioOnClick);
  bind(vibration, &SettingPopUp::VibrationOnClick);
  Bind(*p.close, panel, &MainPanel::CloseSettingPopup);
  panel.SettingPopup = p.root;
}

void ExitPopup(Scene& s, GameObject& panelObj, MainPanel& panel) {
  Popup p = MakePopup(s, panelObj, "ExitPopup", "Leave the park?", {820, 700});
  Line(s, *p.content, "Message", "Your park keeps earning\nwhile you are away.", 0, 120,
       kBodyFontSize);
  Bind(WideButton(s, *p.content, "StayButton", 250, kGreen, "Keep playing"), panel,
       &MainPanel::CloseExitPopup);
  Bind(WideButton(s, *p.content, "QuitButton", 90, kRed, "Quit", icons::kExit), panel,
       &MainPanel::QuitGame);
  TitleIcon(s, p, icons::kExit);
  Bind(*p.close, panel, &MainPanel::CloseExitPopup);
  panel.ExitPopup = p.root;
}

void OfflinePopup(Scene& s, GameObject& panelObj, MainPanel& panel) {
  Popup p = MakePopup(s, panelObj, "OfflineRewaedPopup", "Welcome back!", {860, 860});
  auto* popup = p.root->AddComponent<OfflineRewardPopUp>();
  Line(s, *p.content, "Message", "While you were away\nyour park earned", 0, 120, kBodyFontSize);
  popup->BasePirce = &Line(s, *p.content, "BasePirce", "", -130, 130, kAmountFontSize, kGreen);
  auto bind = [&](engine::Button& b, void (OfflineRewardPopUp::*fn)()) {
    b.onClick.AddListener([op = engine::Ref<OfflineRewardPopUp>(popup), fn] {
      if (OfflineRewardPopUp* x = op.get()) (x->*fn)();
    });
  };
  bind(WideButton(s, *p.content, "CollectButton", 240, kGreen, "Collect"),
       &OfflineRewardPopUp::ClosePopUp);
  engine::Button& video = WideButton(s, *p.content, "OfflineVideoButton", 80, kPurple,
                                     "Watch a video: x3", icons::kVideo);
  TitleIcon(s, p, icons::kMoon);
  video.gameObject().AddComponent<IsVedioReady>();
  bind(video, &OfflineRewardPopUp::OnPlayAd);
  // Closing takes the base reward, as collecting does.
  bind(*p.close, &OfflineRewardPopUp::ClosePopUp);
  panel.OfflineRewaedPopup = p.root;
}

void VenueStandsPopup(Scene& s, GameObject& panelObj, MainPanel& panel) {
  // The city puts the ornament and venue rows into the content.
  Popup p = MakePopup(s, panelObj, "venueStandsPopUp", "Venue stands", {900, 930});
  TitleIcon(s, p, icons::kStands);
  Bind(*p.close, panel, &MainPanel::CloseVenueStandsPopUp);
  panel.venueStandsPopUp = p.root;
}

}  // namespace

GameObject& BuildMainPanel(Scene& s, GameObject& uiRoot) {
  GameObject& panelObj = s.CreateObject("MainPanel", &uiRoot.transform());
  auto* canvas = panelObj.AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = panelObj.AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = kMatchWidthOrHeight;
  auto* panel = panelObj.AddComponent<MainPanel>();

  TopBar(s, panelObj, *panel);

  GameObject& left = Column(s, panelObj, "LeftButtons", 0);
  engine::Button& worlds =
      RoundButton(s, left, "ChangeScenarBtn", 0, Color::FromBytes(70, 140, 255), "Worlds",
                  icons::kWorlds, true);
  Bind(worlds, *panel, &MainPanel::OpenChangeScenariosPopup);
  panel->ChangeScenarBtn = &worlds;
  engine::Button& stands = RoundButton(s, left, "OrnamentalBtn", 1, Color::FromBytes(255, 145, 50),
                                       "Stands", icons::kStands, true);
  Bind(stands, *panel, &MainPanel::OpenVenueStandsPopUp);
  panel->OrnamentalBtn = &stands;
  engine::Button& settings = RoundButton(s, left, "SettingBtn", 2, Color::FromBytes(120, 130, 155),
                                         "Settings", icons::kSettings, false);
  Bind(settings, *panel, &MainPanel::OpenSettingPopup);
  Column(s, panelObj, "RightButtons", 1);

  panel->Root = &UpgradeBar(s, panelObj);

  GameObject& burst = Node(s, panelObj, "CoinsAnimPoint");
  Box(burst, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  panel->CoinsAnimPoint = &burst.transform();

  // Later siblings are drawn over earlier ones: the popups over the panel, the offline reward
  // (open at start-up) over everything.
  VenueStandsPopup(s, panelObj, *panel);
  UpgradePopup(s, panelObj, *panel);
  WorldPopup(s, panelObj, *panel);
  SettingsPopup(s, panelObj, *panel);
  ExitPopup(s, panelObj, *panel);
  OfflinePopup(s, panelObj, *panel);
  return panelObj;
}

}  // namespace scene
