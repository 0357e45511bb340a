// Coin flights and coin-up labels: the pool and how many coins a flight takes, coins that all
// land on the counter and go back to the pool at any frame rate, the pause hook, the flight
// object the start-up makes, and the labels rising from the world root's anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/present/TextMesh.h"
#include "game/frame/ResourcesManager.h"
#include "game/presentation/CoinsAnim.h"
#include "game/presentation/CoinsAnimTarget.h"
#include "game/presentation/FlyAniController.h"
#include "game/presentation/MoveUI.h"
#include "game/presentation/ScenesManager.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Runs coin flights and labels through FlyAniController in a scene small enough to count every
// coin. Build places the counter and the UI root, Init copies the flight template, and after one
// frame the CoinsAnim on that copy holds its pool; Fly then starts flights that later frames carry
// to the counter. The template's builder runs at the copying, so a test that wants other values
// must assign setUp before it calls Build. After the scene is replaced, uiRoot and anim must not
// be used until Build has run again.
class CoinFlightsTest : public testsupport::SceneFixture {
 protected:
  CoinFlightsTest()
      : coin("Coin",
             [](GameObject& root) { root.scene().CreateObject("Face", &root.transform()); }),
        flight("Flight", [this](GameObject& root) {
          // This coin is a child of the flight object and becomes the pool's first entry, so the
          // 50 coins are this one and 49 more.
          GameObject& first = root.scene().Instantiate(coin, &root.transform());
          auto* anim = root.AddComponent<CoinsAnim>();
          anim->coinObject = &first;
          // The game's laws, in screen pixels.
          anim->translateSpeedParam = {800, 2500, 0.25f, 2};
          anim->rotationSpeedParam = {180, 540, 0.25f, 2};
          anim->directionSpeedParam = {5, 20, 0.25f, 2};
          if (setUp) setUp(*anim);
        }) {}

  // The counter at `target`, the flight object under a UI root; the first frame runs.
  void Build(Vector3 target = {300, 1500, 0}) {
    {
      engine::Scene::BuildScope build(*scene);
      GameObject& counter = scene->CreateObject("CoinsIcon");
      counter.transform().SetPosition(target);
      counter.AddComponent<CoinsAnimTarget>();
      uiRoot = &scene->CreateObject("UIRoot");
    }
    FlyAniController::Instance().Init({uiRoot, {&flight}, Copy()});
    Frames(1);
    anim = FlyAniController::Instance().coinsAnim();
    // ASSERT_NE leaves this function only and needs it to return void, so anim is handed over as a
    // member.
    ASSERT_NE(anim, nullptr);
  }
  std::function<GameObject&(const engine::Template&)> Copy() {
    return [this](const engine::Template& t) -> GameObject& { return scene->Instantiate(t); };
  }
  void Fly(int amount, Vector3 from = {540, 900, 0}) {
    FlyAniController::Instance().ShowCoinsAnim(from, amount);
  }
  // Frames until no coin flies or `seconds` have passed; the most coins seen in the air.
  int FlyOut(float seconds, float dt = kDt) {
    // Counting before the first frame includes coins that land within it. The time limit ends the
    // loop if a coin never lands, and the caller has to check flyingCount for that.
    int most = anim->flyingCount();
    for (double end = scene->time().time + seconds; scene->time().time < end;) {
      scene->Tick(dt);
      most = std::max(most, anim->flyingCount());
      if (anim->flyingCount() == 0) break;
    }
    return most;
  }

  engine::Template coin;
  engine::Template flight;
  std::function<void(CoinsAnim&)> setUp;
  GameObject* uiRoot = nullptr;
  CoinsAnim* anim = nullptr;
};

TEST_F(CoinFlightsTest, InitMakesTheFlightObjectsUnderTheUiRootAndKeepsTheLast) {
  {
    engine::Scene::BuildScope build(*scene);
    uiRoot = &scene->CreateObject("UIRoot");
    uiRoot->transform().SetPosition({10, 20, 30});
  }
  FlyAniController& fly = FlyAniController::Instance();
  // A value other than zero makes it visible that Init resets canvasPos.
  fly.canvasPos = {1, 2, 3};
  fly.Init({uiRoot, {&flight, &flight}, Copy()});
  ASSERT_EQ(uiRoot->transform().childCount(), 2);
  for (engine::Transform* t : uiRoot->transform().children()) {
    // The root stands at (10, 20, 30), yet both copies have the same fixed local position, so the
    // offset is relative to the root.
    EXPECT_EQ(t->localPosition(), Vector3(-0.4f, 18.89f, 4.66f));
  }
  EXPECT_EQ(fly.flightObject(), &uiRoot->transform().GetChild(1)->gameObject());
  EXPECT_EQ(fly.canvasPos, Vector3(0, 0, 0));
}

TEST_F(CoinFlightsTest, AFlightBeforeTheFlightObjectExistsShowsNothing) {
  // Init has not run in this scene, so there is no flight object to start and nothing to copy
  // labels with; both calls must simply return.
  FlyAniController::Instance().ShowCoinsAnim({0, 0, 0}, 100);
  FlyAniController::Instance().ShowCoinsUpAnim("x2");
  Frames(2);
  EXPECT_EQ(FlyAniController::Instance().coinsAnim(), nullptr);
  EXPECT_EQ(FlyAniController::Instance().liveCoinsUpCount(), 0);
}

TEST_F(CoinFlightsTest, ThePoolIsMadeOnceAndParksItsCoinsHidden) {
  Build();
  ASSERT_TRUE(anim->IsInit);
  ASSERT_EQ(anim->coinsParams.size(), 50u);
  EXPECT_EQ(anim->coinsParams[0].gObject, anim->coinObject);
  for (const CoinParam& c : anim->coinsParams) {
    EXPECT_EQ(c.trans->parent(), &anim->transform());
    EXPECT_FALSE(c.gObject->activeSelf());
    EXPECT_FALSE(c.used);
  }
  EXPECT_EQ(anim->flyingCount(), 0);
}

TEST_F(CoinFlightsTest, WithTheBuiltInRangeEveryFlightShowsTheMostCoins) {
  Build();
  for (int amount : {0, 1, 100, 500}) {
    SCOPED_TRACE(amount);
    Fly(amount, {540, 900, 0});
    // The amount has no influence here: 0 and 500 both start 25 of the 50 coins, so half the pool
    // stays idle and is skipped in the loop below.
    EXPECT_EQ(anim->currentAnimsCount, 25);
    EXPECT_EQ(anim->flyingCount(), 25);
    for (const CoinParam& c : anim->coinsParams) {
      if (!c.used) continue;
      EXPECT_TRUE(c.gObject->activeSelf());
      EXPECT_FLOAT_EQ(c.trans->position().x, 540);
      EXPECT_FLOAT_EQ(c.trans->position().z, c.startZ);
      EXPECT_GE(c.trans->localScale().x, 0.2f);
      EXPECT_LE(c.trans->localScale().x, 0.5f);
      EXPECT_FLOAT_EQ(c.targetDirection.z, 0);
      EXPECT_NEAR(glm::length(c.targetDirection), 1, 1e-4f);
    }
    // The coins must land before the next amount is tried; two flights of 25 would otherwise add
    // up to 50 in the air.
    FlyOut(10);
  }
}

TEST_F(CoinFlightsTest, OverlappingFlightsShareThePool) {
  setUp = [](CoinsAnim& a) { a.maxAnimCount = 45; };
  Build();
  Fly(100);
  EXPECT_EQ(anim->flyingCount(), 45);
  // The limit is read when a flight starts, so a change on the live object counts from the next
  // one. Of 50 coins 45 are flying, which leaves 5 for a flight that wants 25.
  anim->maxAnimCount = 25;
  Fly(100);
  EXPECT_EQ(anim->flyingCount(), 50) << "only the five idle coins start";
  Fly(100);
  EXPECT_EQ(anim->flyingCount(), 50) << "none idle: nothing starts";
  EXPECT_TRUE(anim->isAnim);
  EXPECT_TRUE(anim->enabled());
  EXPECT_EQ(FlyOut(10), 50);
  EXPECT_EQ(anim->flyingCount(), 0);
}

TEST_F(CoinFlightsTest, EveryCoinLandsOnTheCounterAndGoesBackToThePool) {
  // The game's laws in screen pixels, and the records' own laws over a screen ten units high;
  // at the frame rates of a phone and of a slow desktop.
  struct Case {
    const char* name;
    bool pixels;
    float dt;
  };
  for (const Case& c : {Case{"pixels at 60", true, 1.0f / 60}, Case{"pixels at 10", true, 0.1f},
                        Case{"units at 60", false, 1.0f / 60}, Case{"units at 20", false, 0.05f},
                        Case{"units at 10", false, 0.1f}}) {
    SCOPED_TRACE(c.name);
    scene.reset();
    scene = std::make_unique<engine::Scene>();
    setUp = [&c](CoinsAnim& a) {
      // Empty braces give back the records' own default values in place of the pixel laws set by
      // the template.
      if (!c.pixels) a.translateSpeedParam = a.rotationSpeedParam = a.directionSpeedParam = {};
    };
    // At 0.01 the counter's (300, 1500, 7) becomes (3, 15, 0.07).
    const float k = c.pixels ? 1 : 0.01f;
    Build(Vector3(300, 1500, 7) * k);
    const Vector3 target = CoinsAnimTarget::Instances->EndPos().position();
    // Eight flights, several at a time, from around the screen.
    for (int i = 0; i < 8; ++i) {
      Fly(100, Vector3(100.0f + 120.0f * static_cast<float>(i), 200, 0) * k);
      // Waiting after every second flight lets two of 25 overlap and use the whole pool, so every
      // coin has flown when desPos is checked below.
      if (i % 2 == 1) {
        EXPECT_LE(FlyOut(30, c.dt), 50);
      }
    }
    ASSERT_EQ(anim->flyingCount(), 0) << "a coin is still in the air";
    EXPECT_FALSE(anim->isAnim);
    EXPECT_FALSE(anim->enabled()) << "an idle pool stops its frame work";
    for (const CoinParam& co : anim->coinsParams) {
      EXPECT_FALSE(co.gObject->activeSelf());
      EXPECT_EQ(co.trans->position(), anim->hidePos);
      EXPECT_EQ(co.desPos, target);
    }
  }
}

TEST_F(CoinFlightsTest, CoinsInTheAirAllocateNothing) {
  Build();
  // The start points lie 1400 pixels below the counter, which keeps the coins flying through the
  // 15 frames that follow.
  Fly(100, {540, 100, 0});
  Fly(100, {600, 100, 0});
  Frames(3);  // the pool's frame work has run once
  const long before = testsupport::AllocationCount();
  Frames(12);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0);
  // Without this check a zero could also come from a pool with nothing left to move.
  EXPECT_EQ(anim->flyingCount(), 50) << "all still in the air while measured";
}

TEST_F(CoinFlightsTest, PausedCoinsHoldAndMoveOnAQuarterSecondAfterThePause) {
  Build();
  Fly(100);
  Frames(2);
  const CoinParam& c = anim->coinsParams[0];
  anim->GameControllerOnApplicationPause(true);
  Vector3 at = c.trans->position();
  Advance(1);
  EXPECT_EQ(c.trans->position(), at);
  anim->GameControllerOnApplicationPause(false);
  Advance(0.2f);
  EXPECT_EQ(c.trans->position(), at);
  // A pause within the quarter second cancels the pending restart.
  anim->GameControllerOnApplicationPause(true);
  anim->GameControllerOnApplicationPause(false);
  Advance(0.2f);
  EXPECT_EQ(c.trans->position(), at);
  // This brings the second restart to 0.3 s, past its 0.25 s. At the check before, 0.4 s had
  // passed since the first resume and the coin still held, so the first restart really was
  // dropped.
  Advance(0.1f);
  EXPECT_NE(c.trans->position(), at);
}

TEST_F(CoinFlightsTest, CoinUpLabelsRiseFromTheAnchorsToTheEndPoint) {
  engine::TemplateLibrary labels;
  labels.Add(
      FlyAniController::kCoinsUpItemPath,
      std::make_shared<engine::Template>("CoinsUpItem", [](GameObject& root) {
        root.AddComponent<MoveUI>();
        root.scene().CreateObject("Text", &root.transform()).AddComponent<engine::TextMesh>();
      }));
  ResourcesManager::SetLoader(&labels);
  std::vector<GameObject*> anchors;
  {
    engine::Scene::BuildScope build(*scene);
    GameObject& world = scene->CreateObject("World_1");
    auto* roots = world.AddComponent<ScenesManager>();
    for (int a = 0; a < 5; ++a) {
      anchors.push_back(&scene->CreateObject("Anchor", &world.transform()));
      anchors.back()->transform().SetPosition({static_cast<float>(a), 3, 0});
      roots->CoineRoot.push_back(&anchors.back()->transform());
    }
    scene->CreateObject("CoinsEndPoint").transform().SetPosition({0, 10, 0});
  }
  Frames(1);
  FlyAniController& fly = FlyAniController::Instance();
  fly.Init({nullptr, {}, Copy()});
  for (int i = 0; i < 4; ++i) fly.ShowCoinsUpAnim("x2");
  EXPECT_EQ(fly.liveCoinsUpCount(), 4);
  std::vector<MoveUI*> shown = scene->FindObjectsOfType<MoveUI>();
  ASSERT_EQ(shown.size(), 4u);
  for (MoveUI* m : shown) {
    engine::Transform* anchor = m->transform().parent();
    // Which of the five anchors a label takes is left open; it has to be one of them, with the
    // label exactly on it.
    EXPECT_NE(std::find(anchors.begin(), anchors.end(), &anchor->gameObject()), anchors.end());
    EXPECT_EQ(m->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(m->GetComponentInChildren<engine::TextMesh>()->text, "x2");
  }
  Advance(0.05f);  // every label waits 0.1 to 0.4 s before it moves
  for (MoveUI* m : shown) EXPECT_EQ(m->transform().localPosition(), Vector3(0, 0, 0));
  // In all 1.55 s have passed, while the slowest label needs 0.4 s of waiting and 1 s of moving.
  // The labels are gone after this, so the pointers in shown must not be used again.
  Advance(1.5f);  // a second's move after the longest wait: all have arrived and gone
  EXPECT_EQ(fly.liveCoinsUpCount(), 0);
  // The library is a local object, so the loader pointer has to be cleared before it goes out of
  // scope.
  ResourcesManager::SetLoader(nullptr);
}

TEST_F(CoinFlightsTest, WithoutAWorldRootALabelIsLeftOut) {
  Build();
  // Unlike in the test without a flight object, Init has run here; what the scene lacks is a
  // ScenesManager with anchors.
  FlyAniController::Instance().ShowCoinsUpAnim("x2");
  Frames(1);
  EXPECT_EQ(FlyAniController::Instance().liveCoinsUpCount(), 0);
}

}  // namespace
