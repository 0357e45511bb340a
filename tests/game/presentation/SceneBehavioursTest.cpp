// The small scene behaviours: shakes once and looped, the steady mover, the roll lock, the street
// figure's mood emoji, effects and labels that remove themselves, effects played by animation
// events, and the floating-number check on a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Camera.h"
#include "engine/present/Animator.h"
#include "engine/present/HudText.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/ParticleSystemRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/presentation/AnimationEventsUtils.h"
#include "game/presentation/AnimationParticle.h"
#include "game/presentation/HUDTest.h"
#include "game/presentation/LockRotation.h"
#include "game/presentation/ParricleSystemUtils.h"
#include "game/presentation/PlayPS.h"
#include "game/presentation/Position.h"
#include "game/presentation/Shake.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SceneBehaviours : public testsupport::SceneFixture {
 protected:
  GameObject& Obj(const std::string& name = "Thing") { return scene->CreateObject(name); }
  // Short and unlooped so that it ends within a test, and not started by itself, so that
  // isPlaying() shows what the behaviour under test did.
  engine::ParticleSystem& Effect(GameObject& on) {
    auto* ps = on.AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.5f;
    return *ps;
  }
};

TEST_F(SceneBehaviours, AShakeEndsWhereItStartedAndAStartWhileShakingRestartsIt) {
  // The objects of earlier rounds stay in the scene, but their shakes have ended by then, so the
  // count of running tweens below is this round's alone.
  for (ShakeType type : {ShakeType::POSITION, ShakeType::ROTATION, ShakeType::SCALE}) {
    SCOPED_TRACE(static_cast<int>(type));
    GameObject& o = Obj();
    o.transform().SetLocalPosition({1, 2, 3});
    auto* shake = o.AddComponent<Shake>();
    shake->shakeType = type;
    shake->duration = 0.5f;
    shake->strength = {30, 30, 0};
    Frames(1);
    shake->StartShake();
    shake->StartShake();  // the first is ended at its end, one shake runs
    EXPECT_EQ(scene->System<engine::TweenSystem>().activeCount(), 1u);
    EXPECT_TRUE(shake->isAnim());
    Advance(0.25f);
    // The type decides which of the three changes, so any one of them being off its start value is
    // enough.
    EXPECT_TRUE(o.transform().localPosition() != Vector3(1, 2, 3) ||
                o.transform().localEulerAngles() != Vector3(0, 0, 0) ||
                o.transform().localScale() != Vector3(1, 1, 1))
        << "it moves meanwhile";
    // 0.25 + 0.4 = 0.65 s, past the duration of 0.5 s counted from the restart.
    Advance(0.4f);
    EXPECT_FALSE(shake->isAnim());
    // Had the second start taken a half-shaken pose as its origin, the object would end beside its
    // place.
    EXPECT_EQ(o.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(o.transform().localScale(), Vector3(1, 1, 1));
    // Compared as an angle between rotations, because the same pose can read as 0 or as nearly 360
    // degrees in Euler angles.
    EXPECT_NEAR(engine::math::Angle(o.transform().localRotation(), engine::math::Identity()), 0,
                1e-3f);
  }
}

TEST_F(SceneBehaviours, ALoopedShakeGoesOnUntilStoppedAndStartOnEnableFollowsTheObject) {
  Shake* shake;
  {
    engine::Scene::BuildScope build(*scene);
    shake = Obj().AddComponent<Shake>();
    shake->duration = 0.2f;
    shake->loop = true;  // both pauses 0: it shakes without a break
    // Nothing here calls StartShake() at all: this flag alone sets the shake off, now and when the
    // object is switched on again.
    shake->startOnEnable = true;
  }
  GameObject& o = shake->gameObject();
  Frames(1);
  // Five rounds of 0.2 s, so a shake that did not loop would be over.
  Advance(1);
  EXPECT_TRUE(shake->isAnim());
  o.SetActive(false);
  EXPECT_FALSE(shake->isAnim());
  EXPECT_EQ(o.transform().localScale(), Vector3(1, 1, 1)) << "stopped at its end state";
  o.SetActive(true);
  EXPECT_TRUE(shake->isAnim());
  // The object stays active, so this shows that stopping ends the loop itself and that no later
  // round starts it again.
  shake->StopShake();
  Advance(1);
  EXPECT_FALSE(shake->isAnim());
}

TEST_F(SceneBehaviours, PositionStepsAlongItsAxisEveryFrameWhileSwitchedOn) {
  struct Case {
    PositionType type;
    Vector3 step;
  };
  for (const Case& c : {Case{PositionType::x, {-1, 0, 0}}, Case{PositionType::y, {0, 1, 0}},
                        Case{PositionType::z, {0, 0, -1}}, Case{PositionType::None, {0, 0, 0}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameObject& o = Obj();
    // Turned by a quarter, its own x and z axes no longer match its parent's, so a step along the
    // wrong axes would be caught.
    o.transform().SetLocalEulerAngles({0, 90, 0});  // in its own space
    auto* p = o.AddComponent<Position>();
    p->Type = c.type;
    Frames(2);
    EXPECT_EQ(o.transform().localPosition(), Vector3(0, 0, 0)) << "still while switched off";
    p->switchTag = true;
    // Three frames make three whole steps: the x type ends at -3 on its own x axis.
    Frames(3);  // per frame, whatever the frame time
    // The way moved, seen in the object's own axes.
    const Vector3 moved =
        glm::inverse(o.transform().localRotation()) * o.transform().localPosition();
    // The tolerance takes up the rounding of turning the way back into the object's axes.
    EXPECT_NEAR(moved.x, c.step.x * 3, 1e-4f);
    EXPECT_NEAR(moved.y, c.step.y * 3, 1e-4f);
    EXPECT_NEAR(moved.z, c.step.z * 3, 1e-4f);
  }
}

TEST_F(SceneBehaviours, LockRotationTakesOutTheRollOnly) {
  GameObject& o = Obj();
  o.AddComponent<LockRotation>();
  // The roll of 40 is the only part that may go; the other two angles differ from each other so
  // that a mix-up would show.
  o.transform().SetLocalEulerAngles({20, 30, 40});
  Frames(1);
  const Vector3 e = o.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3f);
  EXPECT_NEAR(e.y, 30, 1e-3f);
  // Brings the angle into a range around zero first. A roll read as 359.9995 gives 539.9995, then
  // 179.9995 after the remainder, and -0.0005 in the end, which passes.
  EXPECT_NEAR(std::fmod(e.z + 180, 360) - 180, 0, 1e-3f);
}

TEST_F(SceneBehaviours, TheMoodEmojiIsHappyOnceTheGarbageLevelIsAtTheTop) {
  PlayPS* mood;
  {
    engine::Scene::BuildScope build(*scene);
    GameObject& figure = Obj("Figure");
    mood = figure.AddComponent<PlayPS>();
    mood->ps = &Effect(figure);
    mood->systemRenderer = figure.AddComponent<engine::ParticleSystemRenderer>();
  }
  Frames(1);
  EXPECT_EQ(PlayPS::Instances, mood);
  // The order matters: the first picture is the happy one, the second the sorry one.
  const std::vector<std::string> emoji = {"Emoji/Happy", "Emoji/Sorry"};
  // Equal numbers pick the first picture; 7 against 20 below picks the second.
  mood->PlayPs(emoji, 20, 20);
  EXPECT_EQ(mood->systemRenderer->material.mainTexture, "Emoji/Happy");
  EXPECT_TRUE(mood->ps->isPlaying());
  mood->PlayPs(emoji, 20, 7);
  EXPECT_EQ(mood->systemRenderer->material.mainTexture, "Emoji/Sorry");
  mood->PlayPs({"Emoji/Happy"}, 20, 7);  // no second picture: the last one stays
  EXPECT_EQ(mood->systemRenderer->material.mainTexture, "Emoji/Sorry");
}

TEST_F(SceneBehaviours, AFinishedEffectRemovesItsObject) {
  GameObject* burst;
  {
    engine::Scene::BuildScope build(*scene);
    burst = &Obj("Burst");
    // Turned back on for this test, since nothing else starts the effect.
    Effect(*burst).main.playOnAwake = true;
    burst->AddComponent<ParricleSystemUtils>();
  }
  // Becomes false once the object is gone, when the plain pointer may no longer be used.
  const engine::Ref<GameObject> kept(burst);
  Frames(1);
  Advance(0.3f);
  EXPECT_FALSE(burst->destroyRequested());
  // About 0.7 s in all, past the effect's 0.5 s; the check before was at about 0.3 s, while it
  // still played.
  Advance(0.4f);
  EXPECT_FALSE(kept);
}

TEST_F(SceneBehaviours, AnAnimationEventRemovesItsLabelAndTellsWhoKeepsTheList) {
  GameObject* made;
  {
    engine::Scene::BuildScope build(*scene);
    made = &Obj("Number");
    // The event sits at the end of a state of length 1: at 0.9 it has not come yet, at 1.1 it has.
    made->AddComponent<engine::Animator>()->AddState(
        {"Rise", 1, false, "", {{1, "DestroyEvents"}}});
    made->AddComponent<AnimationEventsUtils>();
  }
  const engine::Ref<GameObject> label(made);
  std::vector<std::string> told;
  // The listener belongs to the class, not to one label, so a keeper of a list hears of each label
  // without knowing it beforehand.
  AnimationEventsUtils::DestroyEventsCallBack.Add(
      [&told](GameObject& g) { told.push_back(g.name); });
  Advance(0.9f);
  EXPECT_FALSE(label->destroyRequested());
  Advance(0.2f);
  EXPECT_FALSE(label);
  // Told once, and while the object's name could still be read.
  EXPECT_EQ(told, std::vector<std::string>{"Number"});
}

TEST_F(SceneBehaviours, AnAnimationEventPlaysTheEffectOfItsNumber) {
  AnimationParticle* effects;
  {
    engine::Scene::BuildScope build(*scene);
    GameObject& o = Obj();
    effects = o.AddComponent<AnimationParticle>();
    // The place in this list decides the number: A is effect 1 and B is effect 2.
    effects->effects = {&Effect(Obj("A")), &Effect(Obj("B"))};
    // Each event carries its number last. The first passes 0 at 0.1, the second passes 2 at 0.5.
    o.AddComponent<engine::Animator>()->AddState(
        {"Show", 1, false, "", {{0.1f, "PlayEffects", 0}, {0.5f, "PlayEffects", 2}}});
  }
  Advance(0.3f);
  EXPECT_FALSE(effects->effects[0]->isPlaying()) << "0 plays nothing";
  EXPECT_FALSE(effects->effects[1]->isPlaying());
  // Now at 0.6, past the second event.
  Advance(0.3f);
  EXPECT_TRUE(effects->effects[1]->isPlaying()) << "counted from 1";
  EXPECT_FALSE(effects->effects[0]->isPlaying());
  effects->PlayEffects(1);
  EXPECT_TRUE(effects->effects[0]->isPlaying());
  effects->PlayEffects(3);  // none of that number
}

TEST_F(SceneBehaviours, ATapOnTheObjectShowsARandomFloatingNumberWhenItIsThePlayers) {
  // Sets where the taps land: (400, 300) is the middle of the screen, where the camera, ten units
  // back, sees the target at the origin.
  scene->input().screenWidth = 800;
  scene->input().screenHeight = 600;
  GameObject& cam = Obj("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<engine::Camera>();
  cam.transform().SetPosition({0, 0, -10});
  engine::HudText* hud = Obj("HUD").AddComponent<engine::HudText>();
  GameObject& target = Obj("Target");
  target.AddComponent<engine::BoxCollider>(Vector3(2, 2, 2));
  auto* test = target.AddComponent<HUDTest>();
  test->HUDRoot = hud;
  Frames(2);
  auto tap = [&](engine::Vector2 at) {
    // Press and release each get a frame of their own, so that the next tap counts as a new press.
    scene->input().PressPointer(at);
    Frames(1);
    scene->input().ReleasePointer();
    Frames(1);
  };
  tap({400, 300});
  EXPECT_EQ(hud->shownCount(), 0) << "not the player's";
  test->player = true;
  tap({20, 20});
  EXPECT_EQ(hud->shownCount(), 0) << "beside the object";
  // Repeated so that both signs turn up, which the last check requires.
  for (int i = 0; i < 20; ++i) tap({400, 300});
  // One label for each tap, no more.
  ASSERT_EQ(hud->shownCount(), 20);
  bool plus = false, minus = false;
  for (const engine::HudLabelRecord& r : hud->shown()) {
    // Leaves out the sign, so "+7" and "-7" both read as 7. The range below rules out zero.
    const int n = std::stoi(r.text.substr(1));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 19);
    if (r.text[0] == '+') {
      plus = true;
      // The colour follows the sign: red for plus, green for minus.
      EXPECT_EQ(r.color, (engine::Color{1, 0, 0, 1}));
    } else {
      minus = true;
      EXPECT_EQ(r.text[0], '-');
      EXPECT_EQ(r.color, (engine::Color{0, 1, 0, 1}));
    }
    EXPECT_EQ(r.size, 50);
    EXPECT_EQ(r.anchorName, "Target");
    EXPECT_EQ(r.direction, engine::HudDirection::Up);
  }
  EXPECT_TRUE(plus && minus);
}

}  // namespace
