// Line points: resizing keeps what is there, and a bad index says how to fix it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/present/LineRenderer.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vector3;

// Takes one line through growing, writing and refused calls in a row, each step relying on the
// point count the last one left.
class Lines : public testsupport::SceneFixture {};

TEST_F(Lines, PointsResizeAndCheckTheirIndex) {
  auto* line = scene->CreateObject("track").AddComponent<engine::LineRenderer>();
  const std::vector<Vector3> pts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  line->SetPositions(pts);
  EXPECT_EQ(line->positionCount(), 3);
  line->SetPositionCount(4);
  EXPECT_EQ(line->GetPosition(2), Vector3(1, 1, 0));
  // Growing from 3 to 4 points fills the new one with zeros.
  EXPECT_EQ(line->GetPosition(3), Vector3(0, 0, 0));
  line->SetPosition(3, {2, 2, 2});
  EXPECT_EQ(line->positions().back(), Vector3(2, 2, 2));
  // Caught by hand because the message matters as well as the type: with 4 points the valid
  // indices are 0 to 3, and the error must name the call that adds more.
  try {
    line->SetPosition(4, {});
    FAIL() << "index 4 of 4 points must be refused";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("SetPositionCount"), std::string::npos) << e.what();
  }
  EXPECT_THROW(line->SetPositionCount(-1), std::invalid_argument);
}

}  // namespace
