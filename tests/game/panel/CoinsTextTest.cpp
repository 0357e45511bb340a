// The coin counter's number: it counts to each new balance over a second and stops on exactly
// its text, takes the balance at once while hidden, swells and settles where the scene asks for
// it, and without a text to write to it says so and leaves.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/save/MemorySaveStore.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsController.h"
#include "game/panel/CoinsText.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vector3;

class CoinsTextTest : public testsupport::SceneFixture {
 protected:
  CoinsTextTest() { engine::Services::SetSave(&store); }
  ~CoinsTextTest() override {
    scene.reset();
    engine::Services::SetSave(nullptr);
  }
  void Build(bool swells = true, float balance = 40) {
    store.SetFloat("currentCoins_World_1", balance);
    engine::Scene::BuildScope build(*scene);
    engine::GameObject& obj = scene->CreateObject("CoinsText");
    obj.transform().SetLocalScale({2, 2, 2});
    text = obj.AddComponent<engine::Text>();
    counter = obj.AddComponent<CoinsText>();
    counter->scaleAnim = swells;
  }
  CoinsController& coins() { return CoinsController::Instance(); }

  engine::MemorySaveStore store;
  engine::Text* text = nullptr;
  CoinsText* counter = nullptr;
};

TEST_F(CoinsTextTest, CountsToTheNewBalanceAndStopsOnExactlyItsText) {
  Build();
  EXPECT_EQ(text->text, "40.00K") << "the balance at creation";
  Frames(1);
  coins().IncreaseCoins(1000, true);  // several reports of the same new balance
  Advance(0.5f);
  const float halfway = counter->currentValue();
  EXPECT_GT(halfway, 40);
  EXPECT_LT(halfway, 1040);
  // The game reads the balance all the time; a report of the balance it counts to goes on.
  for (int i = 0; i < 30; ++i) {
    coins().Coins();
    Frames(1);
  }
  Advance(0.5f);
  EXPECT_EQ(counter->currentValue(), 1040);
  EXPECT_EQ(text->text, "1.04M");
}

TEST_F(CoinsTextTest, CountingAndSwellingAllocateNothing) {
  Build();
  Frames(1);
  coins().SetCoins(900);
  Frames(2);
  const long before = testsupport::AllocationCount();
  Frames(30);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0);
  EXPECT_LT(counter->currentValue(), 900) << "still counting while measured";
}

TEST_F(CoinsTextTest, ANewBalanceWhileCountingCountsOnFromTheValueShown) {
  Build(false);
  Frames(1);
  coins().SetCoins(1040);
  Advance(0.4f);
  const float shown = counter->currentValue();
  coins().SetCoins(500);
  Frames(1);
  // From where it was, down towards the new balance, not from the old target.
  EXPECT_LT(counter->currentValue(), shown);
  EXPECT_GT(counter->currentValue(), 500);
  Advance(1.1f);
  EXPECT_EQ(text->text, "500.00K");
}

TEST_F(CoinsTextTest, WhileHiddenItTakesTheBalanceAtOnce) {
  Build();
  Frames(1);
  counter->gameObject().SetActive(false);
  coins().SetCoins(75);
  EXPECT_EQ(text->text, "75.00K");
  EXPECT_EQ(counter->currentValue(), 75);
}

TEST_F(CoinsTextTest, ItSwellsAndSettlesOnlyWhereTheSceneAsksForIt) {
  for (bool swells : {true, false}) {
    SCOPED_TRACE(swells ? "swells" : "does not swell");
    scene.reset();
    scene = std::make_unique<engine::Scene>();
    Build(swells);
    Frames(1);
    coins().SetCoins(90);
    float biggest = 0;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      biggest = std::max(biggest, counter->transform().localScale().x);
    }
    EXPECT_NEAR(biggest, swells ? 3.0f : 2.0f, 0.05f);  // 1.5 times the resting 2
    Advance(0.5f);
    EXPECT_EQ(counter->transform().localScale(), Vector3(2, 2, 2)) << "back to its resting size";
  }
}

TEST_F(CoinsTextTest, WithoutATextItSaysSoAndLeaves) {
  engine::GameObject* obj;
  {
    engine::Scene::BuildScope build(*scene);
    obj = &scene->CreateObject("Counter");
    obj->AddComponent<CoinsText>();
  }
  Frames(1);
  EXPECT_EQ(obj->GetComponent<CoinsText>(), nullptr);
  ASSERT_FALSE(engine::Debug::Entries().empty());
  EXPECT_EQ(engine::Debug::Entries().back().kind, engine::LogKind::Error);
  EXPECT_EQ(engine::Debug::Entries().back().text, "Object Counter has no Text component!");
  coins().SetCoins(5);  // nobody left listening
  EXPECT_FALSE(coins().CoinsCounterChangeEvent.HasListeners());
}

}  // namespace
