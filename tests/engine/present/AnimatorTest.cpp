// Animation states: playing by name, one-shot clips that move on, events, speed, and what an
// animator does while it is switched off.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/present/Animator.h"
#include "engine/present/ParticleSystem.h"
#include "support/SceneFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorState;

// Plays animator states by name and checks where the animator stands after a known number of
// frames, sixty to a second. The first state added is the start state, and it runs without a call
// to Play. Mistakes are treated differently: playing an unknown name or firing an event nobody
// receives is logged and the animation goes on, while adding a state twice throws. The helper
// builds a looping and a one-shot state that most of the timing here rests on.
class Animators : public testsupport::SceneFixture {
 protected:
  // "Idle" (looping, 1 s) is the start state; "Bounce" (0.5 s) goes back to it.
  Animator* Make() {
    auto* a = scene->CreateObject("button").AddComponent<Animator>();
    a->AddState({"Idle", 1, true, "", {}});
    a->AddState({"Bounce", 0.5f, false, "Idle", {}});
    return a;
  }
};

TEST_F(Animators, WithoutStatesAnyNameIsAccepted) {
  auto* a = scene->CreateObject("timer").AddComponent<Animator>();
  a->Play("In");
  EXPECT_EQ(a->currentState(), "In");
  Frames(30);
  a->Play("In");
  EXPECT_NEAR(a->stateTime(), 0.5f, 1e-3) << "playing the current state carries on";
  a->Play("In", 0);
  EXPECT_EQ(a->stateTime(), 0) << "an explicit time jumps";
  a->Play("Out");
  EXPECT_EQ(a->lastPlayed(), "Out");
  // Each call counts, including the one that merely carried on with the current state.
  EXPECT_EQ(a->playCount(), 4);
}

TEST_F(Animators, StatesStartMoveOnAndRejectUnknownNames) {
  Animator* a = Make();
  EXPECT_EQ(a->currentState(), "Idle");
  a->Play("Bounce");
  a->speed = 2;
  // Twelve frames are 0.2 s, doubled by the speed to 0.4 s of a 0.5 s clip, hence 0.8. Six more
  // frames bring it to 0.6 s, past the end.
  Frames(12);
  EXPECT_TRUE(a->IsInState("Bounce"));
  EXPECT_NEAR(a->normalizedTime(), 0.8f, 1e-3);
  Frames(6);
  EXPECT_TRUE(a->IsInState("Idle")) << "a one-shot goes on to its next state";

  const std::size_t mark = engine::Debug::Mark();
  a->Play("Jump");
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_NE(a->lastPlayed(), "Jump");
  ASSERT_EQ(engine::Debug::Since(mark).size(), 1u);
  EXPECT_NE(engine::Debug::Since(mark)[0].text.find("Jump"), std::string::npos);
  EXPECT_THROW(a->AddState({"Idle", 1, false, "", {}}), std::invalid_argument);
}

TEST_F(Animators, SwitchedOffItRecordsPlaysButTimeStands) {
  Animator* a = Make();
  a->Play("Bounce");
  Frames(6);
  a->SetEnabled(false);
  Advance(1);
  EXPECT_TRUE(a->IsInState("Bounce"));
  // Six frames ran before the switch-off, so the time stays at 0.1 s through the whole second that
  // follows.
  EXPECT_NEAR(a->stateTime(), 0.1f, 1e-3);
  a->SetEnabled(true);
  EXPECT_TRUE(a->IsInState("Idle")) << "switching off rewinds to the start state";

  a->SetEnabled(false);
  a->Play("Bounce");
  EXPECT_EQ(a->lastPlayed(), "Bounce");
  a->SetEnabled(true);
  EXPECT_TRUE(a->IsInState("Bounce")) << "a state played while off is what plays once on";
  // Longer than the 0.5 s clip, so the state chosen while off also runs to its end and moves on.
  Advance(0.6f);
  EXPECT_TRUE(a->IsInState("Idle"));

  // With this set, switching off and on no longer rewinds to the start state.
  a->keepAnimatorStateOnDisable = true;
  a->Play("Bounce");
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_TRUE(a->IsInState("Bounce"));
}

// Events call the method by name on the object's components, once per pass, and may switch
// other presentation components off in the middle of the frame.
class EventReceiver : public engine::Component {
 public:
  EventReceiver() {
    // Events find the method by this name, so it must match the text given to AddState.
    RegisterMethod("Hit", [this] {
      ++hits;
      if (effect) effect->gameObject().SetActive(false);
    });
  }
  int hits = 0;
  engine::ParticleSystem* effect = nullptr;
};

TEST_F(Animators, EventsReachRegisteredMethods) {
  engine::GameObject& obj = scene->CreateObject("visitor");
  auto* receiver = obj.AddComponent<EventReceiver>();
  receiver->effect = scene->CreateObject("splash").AddComponent<engine::ParticleSystem>();
  auto* a = obj.AddComponent<Animator>();
  a->AddState({"Swim", 0.5f, true, "", {{0.25f, "Hit"}}});
  // The events are deliberately out of time order, and the first sits exactly at the clip's
  // length, the edge where it could be missed or fire twice.
  a->AddState({"Drop", 0.5f, false, "", {{0.5f, "Hit"}, {0.1f, "Missing"}}});
  // The event is passed at 0.25 s and 0.75 s; the third pass would be at 1.25 s.
  Advance(1.1f);
  EXPECT_EQ(receiver->hits, 2) << "once per loop";
  EXPECT_TRUE(receiver->effect->isStopped());

  const std::size_t mark = engine::Debug::Mark();
  a->Play("Drop");
  Advance(1);
  EXPECT_EQ(receiver->hits, 3) << "an event at the very end fires once";
  ASSERT_EQ(engine::Debug::Since(mark).size(), 1u) << "the event nobody receives is reported";
  EXPECT_NE(engine::Debug::Since(mark)[0].text.find("Missing"), std::string::npos);
}

}  // namespace
