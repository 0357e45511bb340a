// SDL's finger events (a mouse press arrives as one of them) become the engine's touches and
// primary pointer, in pixels from the bottom left, one kind of event only.
#include <gtest/gtest.h>

#include "app/InputRouter.h"

namespace {

// Builds a finger event the way SDL sends it: x and y are fractions of the window, with y counted
// down from the top. Left at its defaults it is finger 1 on the mouse's touch device, so a plain
// call stands for a mouse press.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1,
                 SDL_TouchID device = app::InputRouter::kMouseTouchId) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

class InputRouterTest : public ::testing::Test {
 protected:
  // The edges must be cleared before BeginFrame, so that pointerDown, pointerUp and backKeyDown
  // read after Frame() come from this frame alone. The 1000 x 500 window is behind every pixel
  // value expected below.
  void Frame() {
    state.ClearEdges();  // what the scene does after its frame
    router.BeginFrame(state, 1000, 500);
  }
  app::InputRouter router;
  engine::InputState state;
};

TEST_F(InputRouterTest, APressIsOneTouchAndThePrimaryPointer) {
  // On the 1000 x 500 window, 0.25 across is pixel 250. 0.2 down from the top is 0.8 up from the
  // bottom, so y is 0.8 * 500 = 400.
  router.Handle(Finger(SDL_FINGERDOWN, 0.25f, 0.2f));
  Frame();
  ASSERT_EQ(state.touches.size(), 1u);
  EXPECT_EQ(state.touches[0].phase, engine::TouchPhase::Began);
  EXPECT_TRUE(state.pointerDown);
  EXPECT_TRUE(state.pointerHeld);
  // x along the width, y up from the bottom.
  EXPECT_EQ(state.pointerPosition, engine::Vector2(250, 400));
  EXPECT_EQ(state.screenWidth, 1000);
  EXPECT_EQ(state.screenHeight, 500);
}

TEST_F(InputRouterTest, MouseButtonEventsAreNotReadSoAPressCountsOnce) {
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  router.Handle(mouse);
  router.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(state.touches.size(), 1u);
}

TEST_F(InputRouterTest, AQuickClickIsAPressOnOneFrameAndAReleaseOnTheNext) {
  // Both events arrive before any frame runs. The router has to hold the release back for the
  // second frame, otherwise the press or the release would be lost to code that reads the state
  // once a frame. The ended touch stays listed for that frame and is gone on the third.
  router.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  router.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f));
  Frame();
  EXPECT_TRUE(state.pointerDown);
  EXPECT_FALSE(state.pointerUp);
  Frame();
  EXPECT_FALSE(state.pointerDown);
  EXPECT_TRUE(state.pointerUp);
  ASSERT_EQ(state.touches.size(), 1u);
  EXPECT_EQ(state.touches[0].phase, engine::TouchPhase::Ended);
  Frame();
  EXPECT_TRUE(state.touches.empty());
  EXPECT_FALSE(state.pointerHeld);
}

TEST_F(InputRouterTest, ADragMovesTheTouchAndThePointer) {
  router.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.5f));
  Frame();
  // Two motions within one frame add up to a single move. The delta runs from the last frame's
  // position, (0.3 - 0.1) * 1000 = 200, not from the last event, which would give 100.
  router.Handle(Finger(SDL_FINGERMOTION, 0.2f, 0.5f));
  router.Handle(Finger(SDL_FINGERMOTION, 0.3f, 0.5f));
  Frame();
  ASSERT_EQ(state.touches.size(), 1u);
  EXPECT_EQ(state.touches[0].phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(state.touches[0].deltaPosition.x, 200);
  EXPECT_FLOAT_EQ(state.pointerPosition.x, 300);
  EXPECT_TRUE(state.pointerHeld);
}

TEST_F(InputRouterTest, ASecondFingerIsASecondTouchButNotThePointer) {
  // Both fingers are on device 7 and differ only in finger id. The pointer stays with the first
  // one down, at 0.1 * 1000 = 100, so lifting the second must not raise pointerUp.
  router.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.5f, 1, 7));
  router.Handle(Finger(SDL_FINGERDOWN, 0.9f, 0.5f, 2, 7));
  Frame();
  ASSERT_EQ(state.touches.size(), 2u);
  EXPECT_NE(state.touches[0].fingerId, state.touches[1].fingerId);
  EXPECT_FLOAT_EQ(state.pointerPosition.x, 100);
  router.Handle(Finger(SDL_FINGERUP, 0.9f, 0.5f, 2, 7));
  Frame();
  EXPECT_FALSE(state.pointerUp);
  EXPECT_TRUE(state.pointerHeld);
}

TEST_F(InputRouterTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    router.Handle(Key(k));
    Frame();
    EXPECT_TRUE(state.backKeyDown) << k;
    // No key-up event is sent: the back key is an edge that lasts one frame, however long the key
    // stays down.
    Frame();
    EXPECT_FALSE(state.backKeyDown);
  }
  router.Handle(Key(SDLK_a));
  Frame();
  EXPECT_FALSE(state.backKeyDown);
}

TEST_F(InputRouterTest, CancellingLiftsEveryFinger) {
  router.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  Frame();
  // CancelAll writes into the state at once, with no BeginFrame between. The touch is still
  // listed, as Canceled, until the next frame drops it.
  router.CancelAll(state);
  EXPECT_TRUE(state.pointerUp);
  EXPECT_EQ(state.touches[0].phase, engine::TouchPhase::Canceled);
  Frame();
  EXPECT_TRUE(state.touches.empty());
  // The lifted finger's late release is not a second release.
  router.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f));
  Frame();
  EXPECT_FALSE(state.pointerUp);
}

}  // namespace
