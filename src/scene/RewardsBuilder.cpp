// The timed rewards, built in code. UI sizes are canvas units of the main panel's reference
// resolution (a 1080 x 1920 portrait phone); the canvas scaler fits them to the real screen.
//
// The right column: a button added to it hangs kSlotStep units lower than the one before, from
// the column's top. Slot 0 belongs to the city's boost button; the rewards take slots 1 to 3.
//
// The UFO flies a closed loop across the middle of the screen, over the park and clear of the
// columns at the sides and the upgrade bar at the bottom, in portrait and in landscape. It is a
// tap target of the UI: a finger on it is hit-tested by the UI like any button.
#include "scene/RewardsBuilder.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/Animator.h"
#include "engine/present/AudioSource.h"
#include "engine/tween/PathTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/CountdownTimeController.h"
#include "game/rewards/InOutPose.h"
#include "game/rewards/SpeedRewardController.h"
#include "game/rewards/Timer.h"
#include "game/rewards/TimerMinuteReward.h"
#include "game/rewards/UFO.h"
#include "game/rewards/UFOController.h"
#include "scene/EffectLooks.h"
#include "scene/UiIcons.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- the right column

constexpr const char* kRightColumn = "RightButtons";
// Where the panel hangs the column when it has none of its own: top right, below the top bar.
constexpr Vector2 kColumnOffset{-24, -230};
constexpr float kSlotStep = 170;
constexpr Vector2 kSlotSize{150, 150};
constexpr int kMinuteReward5Slot = 1;
constexpr int kMinuteReward15Slot = 2;
constexpr int kSpeedRewardSlot = 3;
constexpr int kColumnSlots = 4;

// The column's buttons are round, like the rest of the panel's side buttons; the label and the
// UFO's parts are boxes with rounded corners (any other sprite name).
constexpr const char* kCircleSprite = "circle";
constexpr const char* kBubbleSprite = "bubble";  // a round button, its side showing below
constexpr const char* kPillSprite = "pill";
constexpr const char* kRoundedSprite = "RoundBox";
// The badge on an offer's corner: what it gives, in a white disc.
constexpr Vector2 kBadgeSize{58, 58};
constexpr Vector2 kBadgeAt{12, -12};  // from the top-left corner, clear of the screen edge
constexpr int kBadgeIconSize = 30;
const Color kBadgeColor{1, 1, 1, 1};
const Color kMinute5Color = Color::FromBytes(255, 176, 32);
const Color kMinute15Color = Color::FromBytes(196, 84, 232);
const Color kSpeedColor = Color::FromBytes(40, 150, 255);
const Color kLabelColor{1, 1, 1, 1};
constexpr int kTitleFontSize = 52;
constexpr int kCaptionFontSize = 22;
constexpr float kTitleY = 18;
constexpr float kCaptionY = -36;
constexpr Vector2 kTextSize{130, 52};

// The speed offer's draining image: a bar across the foot of the button, over its track.
const Color kProcessColor{1, 1, 1, 0.9f};
const Color kProcessTrackColor{0, 0, 0, 0.3f};
constexpr Vector2 kProcessSize{92, 12};
constexpr float kProcessY = -52;
constexpr int kSpeedTitleFontSize = 34;
constexpr int kSpeedCaptionFontSize = 24;
constexpr float kSpeedTitleY = 22;
constexpr float kSpeedCaptionY = -20;

// The minute countdown label, to the left of the 5-minute offer.
constexpr Vector2 kTimerSize{150, 62};
constexpr float kTimerGap = 16;
const Color kTimerColor{0.05f, 0.08f, 0.15f, 0.7f};
constexpr int kTimerFontSize = 38;

// The shown and hidden states of the offers and the label.
constexpr float kInOutSeconds = 0.25f;

// Where reward coin flights start when the panel has no point of its own: mid-screen.
constexpr const char* kCoinsAnimPoint = "CoinsAnimPoint";
constexpr Vector2 kCoinsAnimPointAt{0, 200};

// ---------------------------------------------------------------- the UFO

// Below the panel's canvas: the panel's buttons and popups cover the UFO, not the other way.
constexpr int kUFOSortingOrder = -1;
constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr float kMatchWidthOrHeight = 0.5f;
// The centre of the flight area, as a fraction of the screen.
constexpr Vector2 kFlightCentre{0.5f, 0.45f};
constexpr Vector2 kUFOSize{220, 76};
const Color kHullColor = Color::FromBytes(196, 204, 220);
const Color kDomeColor = Color::FromBytes(120, 220, 255, 235);
const Color kLightColor = Color::FromBytes(255, 230, 60);
constexpr Vector2 kDomeSize{104, 60};
constexpr float kDomeY = 36;
constexpr Vector2 kLightSize{20, 20};
constexpr float kLightY = -8;
constexpr std::array<float, 3> kLightX = {-64, 0, 64};
// The loop, from its start through its turns and back: within 400 units of the centre across
// and 90 up and down.
constexpr Vector3 kFlightStart{-400, 0, 0};
const std::array<Vector3, 7> kFlightPath = {{{-200, 90, 0},
                                             {0, -20, 0},
                                             {200, 80, 0},
                                             {400, -10, 0},
                                             {200, -90, 0},
                                             {0, 20, 0},
                                             {-200, -80, 0}}};
constexpr float kFlightLoopSeconds = 20;

// ---------------------------------------------------------------- small builders

engine::RectTransform& Rect(GameObject& obj, Vector2 anchor, Vector2 pivot, Vector2 size,
                            Vector2 at) {
  auto* rt = obj.AddComponent<engine::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *rt;
}

engine::Text& Label(Scene& s, GameObject& parent, const char* name, const char* text, float y,
                    int fontSize) {
  GameObject& obj = s.CreateObject(name, &parent.transform());
  Rect(obj, {0.5f, 0.5f}, {0.5f, 0.5f}, kTextSize, {0, y});
  auto* t = obj.AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = kLabelColor;
  t->raycastTarget = false;  // a tap on the caption is a tap on the button
  return *t;
}

engine::Image& Picture(GameObject& obj, const Color& color, const char* sprite) {
  auto* image = obj.AddComponent<engine::Image>();
  image->color = color;
  image->sprite = sprite;
  return *image;
}

// A white disc on the button's top-left corner with an icon in the button's colour.
void Badge(Scene& s, GameObject& button, const char* icon, const Color& color) {
  GameObject& badge = s.CreateObject("Badge", &button.transform());
  Rect(badge, {0, 1}, {0.5f, 0.5f}, kBadgeSize, kBadgeAt);
  Picture(badge, kBadgeColor, kCircleSprite).raycastTarget = false;
  GameObject& mark = s.CreateObject("Icon", &badge.transform());
  Rect(mark, {0.5f, 0.5f}, {0.5f, 0.5f}, kBadgeSize, {0, 0});
  auto* t = mark.AddComponent<engine::Text>();
  t->text = icon;
  t->fontSize = kBadgeIconSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = color;
  t->raycastTarget = false;
}

engine::Animator& InOut(GameObject& obj, const char* startState) {
  auto* animator = obj.AddComponent<engine::Animator>();
  animator->defaultState = startState;
  animator->AddState({"In", kInOutSeconds, false, "", {}});
  animator->AddState({"Out", kInOutSeconds, false, "", {}});
  obj.AddComponent<InOutPose>()->animator = animator;
  return *animator;
}

GameObject& RightColumn(Scene& s, GameObject& panel) {
  if (engine::Transform* t = panel.transform().Find(kRightColumn)) return t->gameObject();
  GameObject& column = s.CreateObject(kRightColumn, &panel.transform());
  Rect(column, {1, 1}, {1, 1}, {kSlotSize.x, kSlotStep * (kColumnSlots - 1) + kSlotSize.y},
       kColumnOffset);
  return column;
}

GameObject& Slot(Scene& s, GameObject& column, const char* name, int index) {
  GameObject& obj = s.CreateObject(name, &column.transform());
  Rect(obj, {0.5f, 1}, {0.5f, 1}, kSlotSize, {0, -kSlotStep * static_cast<float>(index)});
  return obj;
}

engine::Button& ButtonOn(GameObject& obj, engine::Image& look) {
  auto* button = obj.AddComponent<engine::Button>();
  button->targetGraphic = &look;
  return *button;
}

// A minute offer, without its TimerMinuteReward (added by the caller, in update order).
GameObject& MinuteOffer(Scene& s, GameObject& column, const char* name, int slot,
                        const Color& color, const char* startState) {
  GameObject& obj = Slot(s, column, name, slot);
  ButtonOn(obj, Picture(obj, color, kBubbleSprite));
  InOut(obj, startState);
  Label(s, obj, "Title", "x2", kTitleY, kTitleFontSize);
  Label(s, obj, "Caption", "", kCaptionY, kCaptionFontSize);
  Badge(s, obj, icons::kGift, color);
  return obj;
}

void WireMinuteOffer(GameObject& obj, TimeType type) {
  auto* offer = obj.AddComponent<TimerMinuteReward>();
  offer->timeType = type;
  offer->animator = obj.GetComponent<engine::Animator>();
  offer->text = obj.transform().Find("Caption")->gameObject().GetComponent<engine::Text>();
  obj.GetComponent<engine::Button>()->onClick.AddListener(
      [o = engine::Ref<TimerMinuteReward>(offer)] {
        if (o) o->OnClick();
      });
}

GameObject& CoinsAnimPoint(Scene& s, GameObject& panel) {
  if (engine::Transform* t = panel.transform().Find(kCoinsAnimPoint)) return t->gameObject();
  GameObject& point = s.CreateObject(kCoinsAnimPoint, &panel.transform());
  Rect(point, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCoinsAnimPointAt);
  return point;
}

GameObject& BuildUFO(Scene& s, GameObject& uiRoot, GameObject*& canvasOut) {
  GameObject& layer = s.CreateObject("UFOCanvas", &uiRoot.transform());
  layer.AddComponent<engine::Canvas>()->sortingOrder = kUFOSortingOrder;
  auto* scaler = layer.AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = kMatchWidthOrHeight;
  canvasOut = &layer;

  GameObject& area = s.CreateObject("UFORoot", &layer.transform());
  Rect(area, kFlightCentre, {0.5f, 0.5f}, {0, 0}, {0, 0});

  GameObject& ufo = s.CreateObject("UFO", &area.transform());
  Rect(ufo, {0.5f, 0.5f}, {0.5f, 0.5f}, kUFOSize, {kFlightStart.x, kFlightStart.y});
  engine::Image& hull = Picture(ufo, kHullColor, kPillSprite);
  ButtonOn(ufo, hull);
  GameObject& dome = s.CreateObject("Dome", &ufo.transform());
  Rect(dome, {0.5f, 0.5f}, {0.5f, 0.5f}, kDomeSize, {0, kDomeY});
  Picture(dome, kDomeColor, kCircleSprite);
  for (std::size_t i = 0; i < kLightX.size(); ++i) {
    GameObject& light = s.CreateObject("Light" + std::to_string(i + 1), &ufo.transform());
    Rect(light, {0.5f, 0.5f}, {0.5f, 0.5f}, kLightSize, {kLightX[i], kLightY});
    Picture(light, kLightColor, kCircleSprite);
  }

  // What a tap on it gives: a video's reward.
  Badge(s, ufo, icons::kVideo, Color::FromBytes(150, 90, 230));

  auto* path = ufo.AddComponent<engine::PathTween>();
  path->waypoints.assign(kFlightPath.begin(), kFlightPath.end());
  path->duration = kFlightLoopSeconds;
  path->options.local = true;
  path->options.closed = true;
  path->loops = -1;
  // The controller plays it when a flight starts.
  path->autoPlay = false;

  auto* component = ufo.AddComponent<UFO>();
  ufo.GetComponent<engine::Button>()->onClick.AddListener([u = engine::Ref<UFO>(component)] {
    if (u) u->PlayWatchVedio();
  });
  ufo.SetActive(false);
  // Its warble as it flies in (added once it is off, so building the scene plays nothing).
  ufo.AddComponent<engine::AudioSource>()->clip = clips::kUfo;
  return ufo;
}

}  // namespace

GameObject& BuildRewards(Scene& s, GameObject& uiRoot, GameObject& panel) {
  // The controllers come first, so in every frame they count before the label and the offers
  // show what they counted.
  GameObject& rewards = s.CreateObject("Rewards");
  auto* countdown = rewards.AddComponent<CountdownTimeController>();
  auto* speedReward = rewards.AddComponent<SpeedRewardController>();
  auto* ufoController = rewards.AddComponent<UFOController>();

  GameObject& column = RightColumn(s, panel);

  GameObject& five =
      MinuteOffer(s, column, "MinuteReward5", kMinuteReward5Slot, kMinute5Color, "In");
  GameObject& fifteen =
      MinuteOffer(s, column, "MinuteReward15", kMinuteReward15Slot, kMinute15Color, "Out");
  // Once both offers have counted their 30 s they ask for each other's offer on every tick, and
  // the one that runs last in a frame decides. The 15-minute offer runs first, so the 5-minute
  // one asks last: its request keeps the 15-minute offer up, and an offer already taken in the
  // period does not come back.
  WireMinuteOffer(fifteen, TimeType::FifteenMinutes);
  WireMinuteOffer(five, TimeType::FiveMinutes);

  GameObject& speed = Slot(s, column, "SpeedRewardButton", kSpeedRewardSlot);
  engine::Button& speedButton = ButtonOn(speed, Picture(speed, kSpeedColor, kBubbleSprite));
  Label(s, speed, "Title", "Speed", kSpeedTitleY, kSpeedTitleFontSize);
  Label(s, speed, "Caption", "60 s", kSpeedCaptionY, kSpeedCaptionFontSize);
  GameObject& track = s.CreateObject("ProcessTrack", &speed.transform());
  Rect(track, {0.5f, 0.5f}, {0.5f, 0.5f}, kProcessSize, {0, kProcessY});
  Picture(track, kProcessTrackColor, kRoundedSprite).raycastTarget = false;
  GameObject& process = s.CreateObject("Process", &speed.transform());
  Rect(process, {0.5f, 0.5f}, {0.5f, 0.5f}, kProcessSize, {0, kProcessY});
  engine::Image& processImg = Picture(process, kProcessColor, "");
  processImg.type = engine::Image::Type::Filled;
  processImg.fillMethod = engine::Image::FillMethod::Horizontal;
  processImg.raycastTarget = false;
  Badge(s, speed, icons::kRocket, kSpeedColor);
  speed.SetActive(false);

  GameObject& timerObj = s.CreateObject("Timer", &column.transform());
  Rect(timerObj, {0.5f, 1}, {1, 0.5f}, kTimerSize,
       {-kSlotSize.x / 2 - kTimerGap,
        -kSlotStep * static_cast<float>(kMinuteReward5Slot) - kSlotSize.y / 2});
  Picture(timerObj, kTimerColor, kPillSprite).raycastTarget = false;
  InOut(timerObj, "Out");
  GameObject& label = s.CreateObject("TimerText", &timerObj.transform());
  Rect(label, {0.5f, 0.5f}, {0.5f, 0.5f}, kTimerSize, {0, 0});
  auto* labelText = label.AddComponent<engine::Text>();
  labelText->fontSize = kTimerFontSize;
  labelText->alignment = engine::TextAnchor::MiddleCenter;
  labelText->color = kLabelColor;
  labelText->raycastTarget = false;
  timerObj.AddComponent<Timer>()->timer = labelText;

  GameObject& coinsPoint = CoinsAnimPoint(s, panel);
  GameObject* ufoCanvas = nullptr;
  GameObject& ufo = BuildUFO(s, uiRoot, ufoCanvas);
  ufo.GetComponent<UFO>()->CoinsAnimPoint = &coinsPoint.transform();

  countdown->Timer = &timerObj;
  countdown->MinuteReward = {five.GetComponent<TimerMinuteReward>(),
                             fifteen.GetComponent<TimerMinuteReward>()};
  speedReward->SpeedObject = &speed;
  speedReward->processImg = &processImg;
  speedButton.onClick.AddListener([c = engine::Ref<SpeedRewardController>(speedReward)] {
    if (c) c->OnClick();
  });
  ufoController->Root = ufoCanvas;
  ufoController->UFO = &ufo;
  return rewards;
}

}  // namespace scene
