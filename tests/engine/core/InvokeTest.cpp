// Delayed and repeating calls by method name, and timed tasks.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/SceneFixture.h"

namespace {

using engine::Component;

// Schedules component methods by name and checks how often they run and whether they are still
// pending. Each table case sets up calls on a fresh Caller, lets the scene's time run, then
// compares the number of recorded times with the expected count. The onPing hook lets a case
// cancel or schedule from inside the running call. The tests after the table cover long frames,
// inactive and destroyed objects, bad names, timed tasks and methods that take an int.
class Caller : public Component {
 public:
  Caller() {
    RegisterMethod("Ping", [this] {
      // The time is stored before the hook runs, so a size check inside onPing already counts the
      // current call.
      times.push_back(engine::Time::time());
      if (onPing) onPing(*this);
    });
    RegisterMethod("Other", [this] { ++others; });
  }
  std::vector<float> times;
  int others = 0;
  std::function<void(Caller&)> onPing;
};

struct TimerCase {
  const char* name;
  std::function<void(Caller&)> setup;
  float runFor;
  int expectedPings;
  bool stillInvoking;
};
// GoogleTest picks this up by argument lookup and shows the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) {
  *os << c.name;
}

class Invoke : public testsupport::SceneFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(Invoke, Case) {
  const TimerCase& tc = GetParam();
  auto* c = scene->CreateObject("caller").AddComponent<Caller>();
  tc.setup(*c);
  Advance(tc.runFor);
  EXPECT_EQ(static_cast<int>(c->times.size()), tc.expectedPings);
  EXPECT_EQ(c->IsInvoking("Ping"), tc.stillInvoking);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, Invoke,
    ::testing::Values(
        TimerCase{"Once", [](Caller& c) { c.Invoke("Ping", 0.5f); }, 1.0f, 1, false},
        TimerCase{"NotYetDue", [](Caller& c) { c.Invoke("Ping", 0.5f); }, 0.45f, 0, true},
        TimerCase{"CallsOfOneNameAddUp",
                  [](Caller& c) {
                    // Both calls stay pending side by side; the second does not replace the first,
                    // so two pings arrive.
                    c.Invoke("Ping", 0.1f);
                    c.Invoke("Ping", 0.2f);
                  },
                  1.0f, 2, false},
        // first after 0.8 s, then every 0.2 s: 0.8, 1.0, 1.2, 1.4 within 1.5 s
        TimerCase{"Repeating", [](Caller& c) { c.InvokeRepeating("Ping", 0.8f, 0.2f); }, 1.5f, 4,
                  true},
        TimerCase{"TwoRepeatingAddUp",
                  [](Caller& c) {
                    // Each of the two runs at 0.2 and 0.4 s, which makes 2 * 2 = 4 pings within
                    // 0.5 s.
                    c.InvokeRepeating("Ping", 0.2f, 0.2f);
                    c.InvokeRepeating("Ping", 0.2f, 0.2f);
                  },
                  0.5f, 4, true},
        TimerCase{"CancelRemovesEveryPendingCallOfTheName",
                  [](Caller& c) {
                    c.InvokeRepeating("Ping", 0.2f, 0.2f);
                    c.Invoke("Ping", 0.3f);
                    c.CancelInvoke("Ping");
                  },
                  1.0f, 0, false},
        TimerCase{"CancelOfAnotherNameKeepsThisOne",
                  [](Caller& c) {
                    c.Invoke("Ping", 0.3f);
                    c.Invoke("Other", 0.3f);
                    c.CancelInvoke("Other");
                  },
                  1.0f, 1, false},
        TimerCase{"RepeatingCallCancelsItselfFromInside",
                  [](Caller& c) {
                    c.InvokeRepeating("Ping", 0.1f, 0.1f);
                    c.onPing = [](Caller& self) {
                      // The third call, at about 0.3 s, ends the series while it is being run;
                      // otherwise about ten would fit in 1 s.
                      if (self.times.size() == 3) self.CancelInvoke("Ping");
                    };
                  },
                  1.0f, 3, false},
        TimerCase{"CallReschedulesItself",
                  [](Caller& c) {
                    c.Invoke("Ping", 0.25f);
                    c.onPing = [](Caller& self) {
                      EXPECT_FALSE(self.IsInvoking("Ping")) << "removed before it runs";
                      // Runs come at 0.25, 0.5 and 0.75 s; the third schedules nothing, so no call
                      // is left pending.
                      if (self.times.size() < 3) self.Invoke("Ping", 0.25f);
                    };
                  },
                  2.0f, 3, false},
        TimerCase{"CancelThenStartAgainInsideTheCall",
                  [](Caller& c) {
                    c.InvokeRepeating("Ping", 0.1f, 0.1f);
                    c.onPing = [](Caller& self) {
                      // The first call, at 0.1 s, drops its own series and starts another, due
                      // about 0.6 s. The new series must survive the end of the cancelled call.
                      // The second call cancels and does not restart, hence two pings.
                      self.CancelInvoke("Ping");
                      if (self.times.size() < 2) self.InvokeRepeating("Ping", 0.5f, 0.5f);
                    };
                  },
                  2.0f, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

class Calls : public testsupport::SceneFixture {};

TEST_F(Calls, RepeatingCallCatchesUpAfterALongFrame) {
  auto* c = scene->CreateObject("caller").AddComponent<Caller>();
  c->InvokeRepeating("Ping", 0.2f, 0.2f);
  scene->Tick(1.0f);  // one long frame: 0.2, 0.4, 0.6, 0.8, 1.0 are all due
  EXPECT_EQ(c->times.size(), 5u);
}

TEST_F(Calls, DroppedWithTheirObjectAndRunOnInactiveOnes) {
  auto& obj = scene->CreateObject("caller");
  auto* c = obj.AddComponent<Caller>();
  c->Invoke("Ping", 0.1f);
  obj.SetActive(false);
  Advance(0.2f);
  EXPECT_EQ(c->times.size(), 1u) << "delayed calls go on while the object is inactive";
  obj.SetActive(true);
  c->InvokeRepeating("Ping", 0.1f, 0.1f);
  // The name stops being pending at once, without waiting for the frame to end.
  scene->Destroy(&obj);
  EXPECT_FALSE(c->IsInvoking("Ping"));
  Advance(0.5f);
  EXPECT_EQ(scene->pendingCallCount(), 0u);
}

TEST_F(Calls, UnregisteredNameIsAClearError) {
  auto* c = scene->CreateObject("caller").AddComponent<Caller>();
  try {
    // The unknown name is refused when the call is scheduled, not when it falls due.
    c->Invoke("Pnig", 1);
    FAIL() << "expected a logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("RegisterMethod(\"Pnig\""), std::string::npos) << e.what();
  }
  // A due time that never moves on would keep the catch-up within a frame from ending, so a zero
  // interval is refused.
  EXPECT_THROW(c->InvokeRepeating("Ping", 0, 0), std::logic_error);
}

class Tasker : public Component {
 public:
  // The flag shows how far the task got: 1 after the wait, 2 a frame later. It must outlive the
  // task, since the task writes through the pointer.
  engine::Coroutine WaitThen(float s, int* flag) {
    co_await engine::WaitForSeconds{s};
    ++*flag;
    co_await engine::NextFrame{};
    ++*flag;
  }
};

TEST_F(Calls, TimedTasksWaitStopByNameAndStopWithTheirObject) {
  auto& obj = scene->CreateObject("t");
  auto* t = obj.AddComponent<Tasker>();
  int a = 0, b = 0, c = 0;
  t->StartCoroutine("A", t->WaitThen(0.25f, &a));
  t->StartCoroutine("B", t->WaitThen(0.25f, &b));
  Advance(0.2f);
  EXPECT_EQ(a, 0);
  t->StopCoroutine("B");
  EXPECT_FALSE(t->IsCoroutineRunning("B"));
  // This brings the total to 0.25 s, so the wait of A ends, while B was stopped before it was due.
  Advance(0.05f);
  EXPECT_EQ(a, 1);
  scene->Tick(kDt);
  EXPECT_EQ(a, 2) << "resumed one frame after its NextFrame";
  EXPECT_EQ(b, 0);
  t->StartCoroutine("C", t->WaitThen(0.1f, &c));
  // No frame runs between the two switches, so the task is lost by deactivation alone and
  // reactivation does not bring it back.
  obj.SetActive(false);
  obj.SetActive(true);
  Advance(0.5f);
  EXPECT_EQ(c, 0) << "deactivation stops tasks";
  EXPECT_EQ(scene->runningTaskCount(), 0u);
}

TEST_F(Calls, AMethodMayTakeAnIntAndACallWithoutOneGivesItZero) {
  auto* c = scene->CreateObject("c").AddComponent<Caller>();
  std::vector<int> got;
  c->RegisterMethod("Take", [&got](int v) { got.push_back(v); });
  c->CallMethod("Take", 7);
  c->CallMethod("Take");
  c->Invoke("Take", 0.1f);
  Advance(0.2f);
  EXPECT_EQ(got, (std::vector<int>{7, 0, 0}));
  c->CallMethod("Other", 3);  // a method without an int ignores the one it is given
  EXPECT_EQ(c->others, 1);
}

}  // namespace
