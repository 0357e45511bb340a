// Control of a running tween: pause, time scales, kills, delay, loops, restart and seeking, and
// the death of a tween with its object. One table of cases on a 1-second linear move from x = 0
// to x = 10, poked at 0.5 s and at 1 s.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenFixture.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

// Everything here is a reference into the running test, so an action works on the same tween
// handle and object that the test checks afterwards. An action that runs after the object is
// destroyed must leave mover alone.
struct Ctx {
  Tween& tween;
  engine::GameObject& mover;
  engine::Scene& scene;
  engine::TweenSystem& tweens;
};
using Action = std::function<void(Ctx&)>;

// One row of the table. An empty Action means nothing is done at that moment, and the tween just
// runs on.
struct ControlCase {
  const char* name;
  Action setup;   // right after the tween is made
  Action atHalf;  // at 0.5 s
  Action atOne;   // at 1.0 s, after xAtOne is checked
  // At 1.0 s; nullopt means the object must be gone by then.
  std::optional<float> xAtOne;
  std::optional<float> xAtEnd;  // at 3.25 s; nullopt: the object is gone
  // Counts completions over the whole 3.25 s, so a tween that is replayed to its end counts twice.
  int completes;
  // Also fixes the system's count of active tweens at 1 or 0, so an action must not leave an extra
  // tween running.
  bool activeAtEnd;
};

// gtest finds this by argument lookup and shows the case name in messages; without it a failing
// row would be printed as raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) {
  *os << c.name;
}

// The move covers 10 units a second, so each x can be worked out by hand. Half speed from 0.5 s
// gives 5 + 10 * 0.5 * 0.5 = 7.5 at 1 s. At 3.25 s an endless loop is a quarter into its fourth
// cycle: a restart loop stands at 2.5, a yoyo is on its way back at 10 - 2.5 = 7.5. Exactly on a
// cycle's end a restart loop already shows the next start, hence 0 at 1 s.
const ControlCase kCases[] = {
    {"RunsToItsEnd", {}, {}, {}, 10, 10, 1, false},
    {"PauseHolds", {}, [](Ctx& c) { c.tween.Pause(); }, {}, 5, 5, 0, true},
    {"PauseThenPlayFinishesLater",
     {},
     [](Ctx& c) { c.tween.Pause(); },
     [](Ctx& c) { c.tween.Play(); },
     5,
     10,
     1,
     false},
    {"TimeScaleHalfFromMidway",
     {},
     [](Ctx& c) { c.tween.SetTimeScale(0.5f); },
     {},
     7.5f,
     10,
     1,
     false},
    {"TimeScaleTwiceFromTheStart",
     [](Ctx& c) { c.tween.SetTimeScale(2); },
     {},
     {},
     10,
     10,
     1,
     false},
    {"TimeScaleZeroFreezes", {}, [](Ctx& c) { c.tween.SetTimeScale(0); }, {}, 5, 5, 0, true},
    {"SystemTimeScaleSlowsEveryTween",
     {},
     [](Ctx& c) { c.tweens.SetTimeScale(0.5f); },
     {},
     7.5f,
     10,
     1,
     false},
    {"KillStopsWhereItIs", {}, [](Ctx& c) { c.tween.Kill(); }, {}, 5, 5, 0, false},
    {"KillCompletingJumpsToTheEnd", {}, [](Ctx& c) { c.tween.Kill(true); }, {}, 10, 10, 1, false},
    {"CompleteJumpsToTheEnd", {}, [](Ctx& c) { c.tween.Complete(); }, {}, 10, 10, 1, false},
    {"KillTweensOfTheObject",
     {},
     [](Ctx& c) { EXPECT_EQ(c.tweens.KillTweensOf(c.mover), 1); },
     {},
     5,
     5,
     0,
     false},
    {"KillTweensOfCompleting",
     {},
     [](Ctx& c) { c.tweens.KillTweensOf(c.mover, true); },
     {},
     10,
     10,
     1,
     false},
    {"DelayShiftsTheStart", [](Ctx& c) { c.tween.SetDelay(0.25f); }, {}, {}, 7.5f, 10, 1, false},
    // The start value is taken when the delay is over, not when the tween is made.
    {"StartValueTakenAfterTheDelay",
     [](Ctx& c) { c.tween.SetDelay(0.6f); },
     [](Ctx& c) {
       // At 0.5 s the 0.6 s delay is still running, so the move goes from 2 to 10. At 1 s it is
       // 0.4 s in: 2 + 8 * 0.4 = 5.2, where a start value taken at creation would give 4.
       c.mover.transform().SetPosition({2, 0, 0});
     },
     {},
     5.2f,
     10,
     1,
     false},
    {"LoopsRestartFromTheStart", [](Ctx& c) { c.tween.SetLoops(2); }, {}, {}, 0, 10, 1, false},
    {"LoopsYoyoComeBack",
     [](Ctx& c) { c.tween.SetLoops(2, LoopType::Yoyo); },
     {},
     {},
     10,
     0,
     1,
     false},
    {"LoopsForeverRestart", [](Ctx& c) { c.tween.SetLoops(-1); }, {}, {}, 0, 2.5f, 0, true},
    {"LoopsForeverYoyo",
     [](Ctx& c) { c.tween.SetLoops(-1, LoopType::Yoyo); },
     {},
     {},
     10,
     7.5f,
     0,
     true},
    {"RestartRewinds", {}, [](Ctx& c) { c.tween.Restart(); }, {}, 5, 10, 1, false},
    {"GotoSeeksAndPauses", {}, [](Ctx& c) { c.tween.Goto(0.75f); }, {}, 7.5f, 7.5f, 0, true},
    {"GotoAndPlay", {}, [](Ctx& c) { c.tween.Goto(0.25f, true); }, {}, 7.5f, 10, 1, false},
    {"KeptWithoutAutoKillAndReplayed",
     [](Ctx& c) { c.tween.SetAutoKill(false); },
     {},
     [](Ctx& c) {
       // With auto-kill off the finished tween keeps its record, so the handle can still be asked
       // and replayed.
       EXPECT_TRUE(c.tween.IsComplete());
       // The replay ends at about 2 s, which makes the second completion, and the tween is still
       // kept at the end.
       c.tween.Restart();
     },
     10,
     10,
     2,
     true},
    {"DiesWithItsObjectSilently",
     {},
     [](Ctx& c) { c.scene.Destroy(&c.mover); },
     {},
     std::nullopt,
     std::nullopt,
     0,
     false},
};

class TweenControl : public tweentest::TweenFixture,
                     public ::testing::WithParamInterface<ControlCase> {};

// Follows the row's order: setup before the first step, atHalf at 0.5 s, the check and then atOne
// at 1 s, and the final checks at 3.25 s.
TEST_P(TweenControl, Case) {
  const ControlCase& tc = GetParam();
  int completes = 0;
  // The callback writes to a local counter by reference, and the endless cases leave the tween
  // active, so nothing may step the system after this body returns.
  Tween tween =
      tweens().Move(mover->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
      });
  Ctx ctx{tween, *mover, *scene, tweens()};
  // Calling an empty std::function throws, so each action is tested before its call.
  if (tc.setup) tc.setup(ctx);
  Advance(0.5f);
  if (tc.atHalf) tc.atHalf(ctx);
  Advance(0.5f);
  if (tc.xAtOne) {
    // Must come before x(), which goes through the reference to the object; ASSERT leaves the test
    // if the object has gone.
    ASSERT_TRUE(mover);
    EXPECT_NEAR(x(), *tc.xAtOne, 1e-3f) << "at 1 s";
  } else {
    EXPECT_FALSE(mover);
  }
  if (tc.atOne) tc.atOne(ctx);
  // Long enough for the two-loop, delayed and half-speed cases to finish, and not a whole number
  // of cycles, so the endless loops are caught in mid-cycle.
  Advance(2.25f);
  if (tc.xAtEnd) {
    ASSERT_TRUE(mover);
    EXPECT_NEAR(x(), *tc.xAtEnd, 1e-3f) << "at 3.25 s";
  }
  EXPECT_EQ(completes, tc.completes);
  EXPECT_EQ(tween.IsActive(), tc.activeAtEnd);
  // The handle and the system must agree: a tween that looks dead through its handle but is still
  // counted would show up here.
  EXPECT_EQ(tweens().activeCount(), tc.activeAtEnd ? 1u : 0u);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Tweens, TweenControl, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- callbacks

using Callbacks = tweentest::TweenFixture;

// The first tween kills the second before the second has had its turn in that step, so neither its
// setter nor its completion may run.
TEST_F(Callbacks, ACallbackKillsATweenLaterInTheSameStep) {
  int bUpdates = 0, bCompletes = 0;
  // Declared before a, whose callback refers to it; it is an empty handle until the assignment
  // below, which happens before any step.
  Tween b;
  Tween a = tweens().Value(0, 1, 1, [](float) {}).OnUpdate([&] { b.Kill(); });
  b = tweens().Value(0, 1, 1, [&](float) { ++bUpdates; }).OnComplete([&] { ++bCompletes; });
  Frames(1);
  EXPECT_EQ(bUpdates, 0);
  Advance(2);
  EXPECT_EQ(bCompletes, 0);
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(a.IsActive());  // a ran out in the meantime
}

TEST_F(Callbacks, ATweenKillingItselfInsideItsCallbacks) {
  // As a progress bar's completion handler does: it stops the very tween that called it.
  int completes = 0, updates = 0;
  Tween self;
  self = tweens().Value(0, 1, 0.5f, [](float) {}).OnComplete([&] {
    ++completes;
    // The tween is already completing, so neither call may run this handler again; a second
    // completion would show in the count.
    self.Kill();
    self.Kill(true);
  });
  Tween other;
  other = tweens().Value(0, 1, 0.5f, [](float) {}).OnUpdate([&] {
    // Half a second has far more than three frames, so updates stays at 3 only if the kill stops
    // the tween at once.
    if (++updates == 3) other.Kill();
  });
  other.OnComplete([&] { ADD_FAILURE() << "a tween killed in its OnUpdate must not complete"; });
  Advance(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Callbacks, OnCompleteStartsTheNextTweenWhichMovesFromTheNextFrame) {
  // A swell and its return, as the coin counter does it.
  Tween back;
  // The second move is made while the step that ends the first one is still going on.
  tweens().Move(mover->transform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    back = tweens().Move(mover->transform(), {0, 0, 0}, 0.5f).SetEase(Ease::Linear);
  });
  Advance(0.5f);
  ASSERT_TRUE(back.IsActive());
  EXPECT_NEAR(x(), 10, 1e-4f);
  EXPECT_EQ(back.Elapsed(), 0) << "a tween made during the step waits for the next one";
  // Half of the return's 0.5 s: from 10 down to 5.
  Advance(0.25f);
  EXPECT_NEAR(x(), 5, 1e-3f);
  Advance(0.25f);
  EXPECT_NEAR(x(), 0, 1e-4f);
}

TEST_F(Callbacks, ManyTweensMadeInsideAStepAllRunLater) {
  // Enough new tweens to grow the pool while a callback of the old one runs.
  int done = 0;
  // Two updates add 300 tweens each before the pool passes 500, which makes the 600 completions.
  // The new tweens have no OnUpdate of their own, so they don't multiply further.
  tweens().Value(0, 1, 0.1f, [](float) {}).OnUpdate([&] {
    if (tweens().poolSize() > 500) return;
    for (int i = 0; i < 300; ++i) {
      tweens().Value(0, 1, 0.1f, [](float) {}).OnComplete([&] { ++done; });
    }
  });
  Advance(1);
  EXPECT_EQ(done, 600);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Callbacks, RestartFromItsOwnOnCompleteKeepsItAlive) {
  int completes = 0;
  Tween t;
  t = tweens().Value(0, 1, 0.5f, [](float) {}).OnComplete([&] {
    // Only the first completion restarts; without the count the tween would replay for ever.
    if (++completes == 1) t.Restart();
  });
  Advance(0.5f);
  EXPECT_TRUE(t.IsActive()) << "auto-kill must not end a tween its OnComplete restarted";
  Advance(0.5f);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Callbacks, ReplacingTheRunningCallbackFromInsideIt) {
  // A looping shake restarts itself from its completion action: it detaches that action, ends
  // the old tween and makes a new one, all while the action is running.
  int shakes = 0;
  Tween current;
  // Held in a named std::function because the completion action calls it again; it is captured by
  // reference and so must outlive the shakes.
  std::function<void()> startShake = [&] {
    std::string label(64, 'x');  // a capture too big for the function's inline storage
    // Detach first: Kill(true) completes the tween, and an action still attached would run and
    // start yet another shake from inside this call. On the first call the handle is empty and
    // both lines do nothing.
    current.OnComplete(nullptr);
    current.Kill(true);
    current = tweens().ShakeScale(mover->transform(), 0.2f).OnComplete([&, label] {
      ++shakes;
      // Stops the chain after three shakes of 0.2 s, well within the second that is stepped.
      if (shakes < 3 && label.size() == 64) startShake();
    });
  };
  startShake();
  Advance(1);
  EXPECT_EQ(shakes, 3);
  EXPECT_FALSE(current.IsActive());
}

// ---------------------------------------------------------------- handles

using Handles = tweentest::TweenFixture;

TEST_F(Handles, EmptyAndDeadHandlesDoNothing) {
  // The handle is passed by value, and the copy still names the same tween. Every setter returns a
  // handle, so the chain goes through all of them even when the tween is dead.
  auto poke = [](Tween t) {
    t.Play().Pause().Restart().Goto(1).Complete().SetDelay(1).SetEase(Ease::InQuad);
    t.SetLoops(2).SetTimeScale(2).SetAutoKill(false).OnComplete([] {}).OnUpdate([] {});
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.Duration(), 0);
  };
  poke(Tween{});

  Tween finished = tweens().Move(mover->transform(), {1, 0, 0}, 0.1f);
  Advance(0.2f);
  poke(finished);

  // Five seconds long, so it is still running when its scene goes.
  Tween orphan = tweens().Move(mover->transform(), {1, 0, 0}, 5);
  scene.reset();  // the scene, its system and the object all go
  poke(orphan);
}

TEST_F(Handles, TweensOfAnObjectAreFoundAndTheRecordsAreReused) {
  tweens().Move(mover->transform(), {1, 0, 0}, 0.1f);
  EXPECT_TRUE(tweens().IsTweening(*mover));
  Advance(0.2f);
  EXPECT_FALSE(tweens().IsTweening(*mover));
  // Taken once the first tween has ended and given back its record; five more, one after another,
  // must fit in the same pool.
  const std::size_t pool = tweens().poolSize();
  for (int round = 0; round < 5; ++round) {
    tweens().Move(mover->transform(), {1, 0, 0}, 0.1f);
    Advance(0.2f);
  }
  EXPECT_EQ(tweens().poolSize(), pool);
}

TEST_F(Handles, ALongFrameRunsThroughManyCyclesInOrder) {
  // A window dragged for a while comes back with one huge dt: whole cycles are skipped, and a
  // yoyo still knows which way it is going.
  int steps = 0;
  Tween yoyo = tweens()
                   .Move(mover->transform(), {10, 0, 0}, 0.25f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Yoyo)
                   .OnStepComplete([&] { ++steps; });
  // 1000.125 / 0.25 = 4000.5: an even number of cycles done, so it is halfway on the way out, at
  // 5.
  tweens().Step(1000.125f);  // 4000.5 cycles
  EXPECT_NEAR(x(), 5, 1e-3f);
  // A lower bound far below 4000, since the step may skip whole cycles without reporting each one.
  EXPECT_GE(steps, 1000);
  // Another 0.75 of a cycle makes 4001.25. Cycle 4001 is odd and runs back, so x = 10 - 2.5 = 7.5.
  tweens().Step(0.1875f);  // on through 10 and a quarter of the way back
  EXPECT_NEAR(x(), 7.5f, 1e-3f);
  EXPECT_EQ(yoyo.CompletedLoops() % 2, 1);
}

// ---------------------------------------------------------------- misuse

struct MisuseCase {
  const char* name;
  // Makes the one wrong call, which has to throw from inside.
  std::function<void(engine::TweenSystem&, engine::GameObject&)> call;
  const char* mentions;  // the hint of the message
};

void PrintTo(const MisuseCase& c, std::ostream* os) {
  *os << c.name;
}

const MisuseCase kMisuse[] = {
    {"NegativeDuration",
     [](engine::TweenSystem& s, engine::GameObject& o) { s.Move(o.transform(), {}, -1); },
     "0 or more"},
    {"PathWithoutWaypoints",
     [](engine::TweenSystem& s, engine::GameObject& o) { s.Path(o.transform(), {}, 1); },
     "at least one point"},
    {"PathWithZeroSpeed",
     [](engine::TweenSystem& s, engine::GameObject& o) {
       engine::Vector3 wp[] = {{1, 0, 0}};
       // The duration is length / speed, so a speed of 0 has no answer.
       s.Path(o.transform(), wp, 0, {.speedBased = true});
     },
     "above 0"},
    {"ShakeWithoutVibrato",
     [](engine::TweenSystem& s, engine::GameObject& o) { s.ShakeScale(o.transform(), 1, 1, 0); },
     "1 or more"},
    {"WaypointEventOnAMove",
     [](engine::TweenSystem& s, engine::GameObject& o) {
       s.Move(o.transform(), {}, 1).OnWaypoint([](int) {});
     },
     "only path tweens"},
    {"LoopsBelowMinusOne",
     [](engine::TweenSystem& s, engine::GameObject& o) {
       s.Move(o.transform(), {}, 1).SetLoops(-2);
     },
     "-1 to loop forever"},
    {"RelativeAfterTheStart",
     [](engine::TweenSystem& s, engine::GameObject& o) {
       Tween t = s.Move(o.transform(), {}, 1);
       // This step starts the tween, which is what makes the next call too late.
       s.Step(0.1f);
       t.SetRelative();
     },
     "right after making"},
    {"ValueWithoutCallback",
     [](engine::TweenSystem& s, engine::GameObject&) { s.Value(0, 1, 1, {}); }, "callback"},
};

class TweenMisuse : public tweentest::TweenFixture,
                    public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(TweenMisuse, IsRefusedWithAHint) {
  try {
    GetParam().call(tweens(), *mover);
    // Reached only if nothing was thrown. FAIL records the failure and returns, so the handler
    // below doesn't catch it.
    FAIL() << "expected an exception";
  } catch (const std::logic_error& e) {
    // Looks for a part of the message, so its wording can change as long as the hint stays.
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenMisuse, ::testing::ValuesIn(kMisuse),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
