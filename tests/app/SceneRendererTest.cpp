// The renderer's sums that need no window: where on the screen the sky is drawn.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <numbers>

#include "app/SceneRenderer.h"
#include "app/ViewCamera.h"

namespace {

// The fan above the horizon: all of the screen looking up, the upper half looking level,
// none of it looking down on the park.
TEST(SkyCornersTest, TheSkyIsDrawnOnlyAboveTheHorizon) {
  std::array<engine::Vector2, 5> corner{};
  std::array<engine::Vector3, 5> through{};
  auto pitched = [](float degrees) {
    const engine::Quaternion turn = glm::angleAxis(glm::radians(degrees), engine::Vector3(1, 0, 0));
    return app::ViewCamera::Perspective({0, 10, 0}, turn, 60, 9.0f / 16, 0.3f, 1000);
  };

  const app::ViewCamera level = pitched(0);
  ASSERT_EQ(app::SceneRenderer::SkyCorners(level, corner, through), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(corner[static_cast<std::size_t>(i)].y, -1e-4f) << "a corner below the horizon";
    EXPECT_GE(through[static_cast<std::size_t>(i)].y, -1e-3f);
  }

  for (float degrees : {-70.0f, 70.0f}) {
    const app::ViewCamera cam = pitched(degrees);
    const int n = app::SceneRenderer::SkyCorners(cam, corner, through);
    if (cam.forward().y > 0) {
      ASSERT_EQ(n, 4) << "looking up, the whole screen is sky";
      for (int i = 0; i < 4; ++i) EXPECT_GT(through[static_cast<std::size_t>(i)].y, 0);
    } else {
      EXPECT_EQ(n, 0) << "looking down, no sky";
    }
  }
}

}  // namespace
