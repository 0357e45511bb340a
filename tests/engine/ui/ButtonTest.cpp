// Taps on buttons over frames: what clicks, what the button shows, what blocks what, and what
// the game learns about the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::Color;
using engine::SelectionState;
using engine::Vector2;

// The cases need kB and kNowhere to lie outside a button at kA, and kNowhere outside one at kB
// too.
constexpr Vector2 kA{200, 200}, kB{400, 200}, kNowhere{800, 800};

struct TapCase {
  const char* name;
  Vector2 down, up;
  int clicksA, clicksB;
};
void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.name;
}

class TapSequences : public uitest::UiFixture, public ::testing::WithParamInterface<TapCase> {};

// Both buttons count separately, so a click that lands on the wrong one is seen as well as a
// missing one.
TEST_P(TapSequences, ClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  MakeButton("A", kA, a);
  MakeButton("B", kB, b);
  Press(GetParam().down);
  Release(GetParam().up);
  EXPECT_EQ(a, GetParam().clicksA);
  EXPECT_EQ(b, GetParam().clicksB);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TapSequences,
                         ::testing::Values(TapCase{"SameButton", kA, kA + Vector2(30, -30), 1, 0},
                                           TapCase{"DownOnOneUpOnAnother", kA, kB, 0, 0},
                                           TapCase{"DraggedOff", kA, kNowhere, 0, 0},
                                           TapCase{"PressedOutside", kNowhere, kB, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class Buttons : public uitest::UiFixture {};

TEST_F(Buttons, PressAndReleaseInOneFrameClicks) {
  int clicks = 0;
  MakeButton("A", kA, clicks);
  // Goes straight to the input with a single Tick after both calls, so the UI sees press and
  // release in the same frame.
  scene->input().PressPointer(kA);
  scene->input().ReleasePointer();
  scene->Tick(kDt);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, AFingerTapsLikeTheMouse) {
  int clicks = 0;
  MakeButton("A", kA, clicks);
  auto& touches = scene->input().touches;
  touches.push_back({0, kA, {0, 0}, engine::TouchPhase::Began});
  scene->Tick(kDt);
  EXPECT_TRUE(ui().pointerConsumed());
  // The same touch is edited in place, as a finger that lifts where it came down.
  touches.front().phase = engine::TouchPhase::Ended;
  scene->Tick(kDt);
  EXPECT_EQ(clicks, 1);
  touches.push_back({1, kA, {0, 0}, engine::TouchPhase::Began});
  scene->Tick(kDt);
  // Relies on the ended touch having left the list by now, so that front() is the new one.
  touches.front().phase = engine::TouchPhase::Canceled;
  scene->Tick(kDt);
  EXPECT_EQ(clicks, 1) << "a cancelled touch is no tap";
}

TEST_F(Buttons, NonInteractableDoesNotClickShowsDisabledAndStillBlocks) {
  int below = 0, clicks = 0;
  MakeButton("Below", kA, below);
  Button* b = MakeButton("Top", kA, clicks);
  b->colors.disabledColor = Color::FromBytes(255, 255, 255, 150);
  b->interactable = false;
  Click(kA);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(below, 0) << "the disabled button's picture is still in the way";
  // Lets the colour fade run out, so the tint can be compared exactly.
  Advance(0.2f);
  EXPECT_EQ(b->currentState(), SelectionState::Disabled);
  EXPECT_EQ(b->targetGraphic->tint(), b->colors.disabledColor);
  EXPECT_FALSE(ui().Tap(*b));

  b->interactable = true;
  // The click left the pointer over the button; it is moved off so that the normal colour is the
  // one to expect.
  scene->input().MovePointer(kNowhere);
  Advance(0.2f);
  EXPECT_EQ(b->targetGraphic->tint(), b->colors.normalColor);
  Click(kA);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ShowsPressedWhileHeldInsideAndFadesBetweenStates) {
  int clicks = 0;
  Button* b = MakeButton("A", kA, clicks);
  b->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  // The multiplier applies to all four channels: the pressed colour (0.5, 0.5, 0.5, 1) shows as
  // (1, 1, 1, 2).
  b->colors.colorMultiplier = 2;
  b->colors.fadeDuration = 0.1f;
  scene->Tick(kDt);
  EXPECT_EQ(b->targetGraphic->tint(), (Color{2, 2, 2, 2})) << "snaps when first shown";

  Press(kA);
  EXPECT_EQ(b->currentState(), SelectionState::Pressed);
  // One press into a 0.1 s fade, so red must be strictly between 2 (normal) and 1 (pressed).
  const Color midway = b->targetGraphic->tint();
  EXPECT_GT(midway.r, 1.0f);
  EXPECT_LT(midway.r, 2.0f) << "fading, not snapped";
  Advance(0.1f);
  EXPECT_EQ(b->targetGraphic->tint(), (Color{1, 1, 1, 2}));

  scene->input().MovePointer(kNowhere);
  scene->Tick(kDt);
  EXPECT_EQ(b->currentState(), SelectionState::Normal) << "dragged off";
  scene->input().MovePointer(kA);
  scene->Tick(kDt);
  EXPECT_EQ(b->currentState(), SelectionState::Pressed) << "back on";
  EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, InactiveOrDisabledButtonsAreNotHit) {
  int below = 0, top = 0;
  MakeButton("Below", kA, below);
  Button* t = MakeButton("Top", kA, top);
  t->gameObject().SetActive(false);
  Click(kA);
  EXPECT_EQ(below, 1);
  EXPECT_FALSE(ui().Tap(*t));

  t->gameObject().SetActive(true);
  t->SetEnabled(false);
  // A disabled button's picture would still stop the tap, so it is taken out of the hit test as
  // well.
  t->targetGraphic->raycastTarget = false;
  Click(kA);
  EXPECT_EQ(below, 2);
  EXPECT_EQ(top, 0);

  canvas->SetEnabled(false);
  Click(kA);
  EXPECT_EQ(below, 2) << "a switched-off canvas takes no taps";
  EXPECT_EQ(ui().TapAt(kA), nullptr);
}

TEST_F(Buttons, TopmostWins) {
  int first = 0, second = 0, child = 0, front = 0;
  Button* a = MakeButton("First", kA, first);
  MakeButton("Second", kA, second);
  EXPECT_EQ(ui().TapAt(kA)->gameObject().name, "Second") << "later sibling on top";
  MakeButton("Child", {50, 50}, child, &a->transform());  // its parent's centre
  // Moves First above Second and takes Child along with it.
  a->transform().SetAsLastSibling();
  EXPECT_EQ(ui().TapAt(kA)->gameObject().name, "Child") << "children above their parent";

  // A canvas made later but sorted lower stays below; sorted higher, it is on top.
  engine::GameObject& other = scene->CreateObject("Popup");
  auto* popup = other.AddComponent<engine::Canvas>();
  // Order goes by sortingOrder before age: at -1 the newer canvas still lies below the older one.
  popup->sortingOrder = -1;
  MakeButton("Front", kA, front, &other.transform());
  EXPECT_EQ(ui().TapAt(kA)->gameObject().name, "Child");
  popup->sortingOrder = 1;
  EXPECT_EQ(ui().TapAt(kA)->gameObject().name, "Front");

  std::vector<std::string> drawn;
  ui().ForEachGraphic([&](engine::Graphic& g) { drawn.push_back(g.gameObject().name); });
  // Graphics are visited from back to front, so the last one drawn is the one a tap hits.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Second", "First", "Child", "Front"}));
}

TEST_F(Buttons, TapsFollowAButtonWhosePanelMovesScalesOrTurns) {
  // The layout keeps each element's matrix while nothing above it changes; every change of
  // the panel must still carry the button along. The button sits 100 in from the panel's
  // lower left corner.
  int clicks = 0;
  // Centred at (500, 500) and 400 wide, so its lower left corner is (300, 300) and the button
  // starts at (400, 400).
  engine::GameObject& panel = Box("Panel", {500, 500}, {400, 400});
  engine::GameObject& button =
      MakeButton("Button", {100, 100}, clicks, &panel.transform())->gameObject();
  struct Step {
    const char* change;
    std::function<void()> apply;
    Vector2 was, now;
  };
  // The changes add up, so the order of the rows matters. Moved to (700, 500), the panel's corner
  // is (500, 300) and the button is at (600, 400), that is (-100, -100) from the centre. Half
  // scale makes that (-50, -50), so (650, 450); half a turn flips it to (750, 550); the last move
  // brings it to (550, 550).
  const Step steps[] = {
      {"none", [] {}, kNowhere, {400, 400}},
      {"moved",
       [&] {
         panel.GetComponent<engine::RectTransform>()->SetAnchoredPosition({700, 500});
       },
       {400, 400},
       {600, 400}},
      {"scaled",
       [&] {
         panel.transform().SetLocalScale({0.5f, 0.5f, 1});
       },
       {600, 400},
       {650, 450}},
      {"turned",
       [&] {
         panel.transform().SetLocalEulerAngles({0, 0, 180});
       },
       {650, 450},
       {750, 550}},
      {"moved while the button was off",
       [&] {
         button.SetActive(false);
         panel.GetComponent<engine::RectTransform>()->SetAnchoredPosition({500, 500});
         // A frame passes while the button is off, so the layout deals with the panel's move
         // without it; the button must not come back with its old matrix.
         scene->Tick(kDt);
         button.SetActive(true);
       },
       {750, 550},
       {550, 550}},
  };
  for (const Step& step : steps) {
    step.apply();
    // The counter runs on through all steps, so each one is measured against its own start.
    const int before = clicks;
    Click(step.was);
    EXPECT_EQ(clicks, before) << step.change << ": nothing left where the button was";
    Click(step.now);
    EXPECT_EQ(clicks, before + 1) << step.change << ": the button is where the panel took it";
  }
}

// A label on a button passes the tap to it; a bare panel over a button stops the tap and tells
// the game the pointer is busy with the UI for the whole press.
TEST_F(Buttons, LabelsBubblePanelsBlockAndThePressIsConsumed) {
  int clicks = 0;
  Button* b = MakeButton("A", kA, clicks);
  engine::GameObject& label = Box("Label", {50, 50}, {80, 30}, &b->transform());
  // Pins the label to the button's lower left corner, so that its position (50, 50) counts from
  // there.
  label.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {0, 0});
  label.AddComponent<engine::Text>()->text = "Buy";
  Click(kA);
  EXPECT_EQ(clicks, 1);
  // The hit itself is the label, yet the click above reached the button: the tap was passed up to
  // its parent.
  EXPECT_EQ(ui().RaycastAt(kA).target->gameObject().name, "Label");

  // Covers the button but isn't its child, so a tap on the panel has no button to pass up to.
  Panel("Panel", kA, {300, 300});
  Press(kA);
  EXPECT_TRUE(engine::UISystem::IsPointerOverUI());
  EXPECT_TRUE(engine::UISystem::IsPointerConsumed());
  scene->input().MovePointer(kNowhere);
  scene->Tick(kDt);
  EXPECT_TRUE(ui().pointerConsumed()) << "a drag that began on the panel stays the panel's";
  EXPECT_FALSE(ui().pointerOverUI());
  // Let go over the button, but the press began on the panel, so there is no click. The pointer
  // stays consumed through the release frame and is free one tick later.
  Release(kA);
  EXPECT_TRUE(ui().pointerConsumed());
  EXPECT_EQ(clicks, 1);
  scene->Tick(kDt);
  EXPECT_FALSE(ui().pointerConsumed());

  Press(kNowhere);
  EXPECT_FALSE(ui().pointerConsumed()) << "a press on the open screen belongs to the game";
}

TEST_F(Buttons, HandlersCanRemoveEachOtherWhileRunning) {
  engine::UIEvent e;
  std::vector<int> ran;
  // Captured by reference: the first listener reads the real id when it runs, not this 0.
  engine::UIEvent::ListenerId second = 0;
  e.AddListener([&] {
    ran.push_back(1);
    e.RemoveListener(second);
    // Added while Invoke is running, so it waits for the next Invoke.
    e.AddListener([&] { ran.push_back(3); });
  });
  second = e.AddListener([&] { ran.push_back(2); });
  e.Invoke();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  // The first listener and the one it has just added; the second is gone without having run.
  EXPECT_EQ(e.listenerCount(), 2);
  EXPECT_FALSE(e.RemoveListener(second));
  e.Invoke();
  // The first listener runs again and adds one more, but only the one added in the previous round
  // gets its turn.
  EXPECT_EQ(ran, (std::vector<int>{1, 1, 3}));
}

}  // namespace
