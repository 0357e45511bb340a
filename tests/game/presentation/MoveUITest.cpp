// The rising coin label: it waits out its delay, drifts to its end point while it shrinks and
// fades, raises OnComplete for the move and for the shrink, and is gone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/present/TextMesh.h"
#include "game/presentation/MoveUI.h"
#include "support/SceneFixture.h"

namespace {

class MoveUITest : public testsupport::SceneFixture {};

TEST_F(MoveUITest, DriftsShrinksAndEndsOnceItsTweensComplete) {
  engine::GameObject& end = scene->CreateObject("CoinsEndPoint");
  end.transform().SetPosition({10, 5, 0});
  engine::GameObject& anchor = scene->CreateObject("Anchor");
  engine::GameObject& label = scene->CreateObject("CoinsUpItem", &anchor.transform());
  auto* text = label.AddComponent<engine::TextMesh>();
  auto* move = label.AddComponent<MoveUI>();
  int completions = 0;
  move->OnComplete.AddListener([&] { ++completions; });
  engine::Ref<engine::GameObject> alive(&label);

  move->StartAnim("x2", end.transform(), 1, 0.3f);
  EXPECT_EQ(text->text, "x2");
  Advance(0.25f);
  EXPECT_EQ(label.transform().position(), engine::Vector3(0, 0, 0)) << "still waiting";
  Advance(0.5f);
  const engine::Vector3 p = label.transform().position();
  EXPECT_GT(p.x, 0);
  EXPECT_LT(p.x, 10);
  EXPECT_LT(label.transform().localScale().x, 1);
  EXPECT_LT(text->color.a, 1) << "fading";
  EXPECT_EQ(completions, 0);

  Advance(1.0f);
  EXPECT_EQ(completions, 2) << "the move and the shrink each complete";
  EXPECT_FALSE(alive) << "the label is gone";
  Advance(5);
  EXPECT_EQ(completions, 2) << "the fade was stopped with it";
}

}  // namespace
