// The renderer's sums that need no window: where on the screen the sky is drawn, and how many
// pixels the 3D is drawn at.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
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

// The 3D stays within 720 x 1280's pixels: a bigger screen draws it smaller (a phone's full HD
// at two thirds, exactly 720 x 1280), a screen within the budget draws it at its own size, and
// a chosen scale is used as it is.
TEST(RenderScaleTest, TheSceneKeepsWithinItsPixelBudget) {
  struct Case {
    int width, height;
    float scale;  // 0: the default
    int sceneWidth, sceneHeight;
  };
  for (const Case& c : {
           Case{1080, 1920, 0, 720, 1280},
           Case{1920, 1080, 0, 1280, 720},
           Case{720, 1280, 0, 720, 1280},
           Case{1280, 720, 0, 1280, 720},
           Case{360, 640, 0, 360, 640},
           Case{1440, 2560, 0, 720, 1280},
           Case{8192, 8192, 0, 2048, 2048},  // never below a quarter
           Case{1080, 1920, 0.5f, 540, 960},
           Case{1080, 1920, 1, 1080, 1920},
           Case{17, 17, 0.25f, 4, 4},
       }) {
    const float scale =
        c.scale > 0 ? c.scale : app::SceneRenderer::DefaultRenderScale(c.width, c.height);
    int w = 0, h = 0;
    app::SceneRenderer::SceneSize(c.width, c.height, scale, w, h);
    EXPECT_EQ(w, c.sceneWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.sceneHeight) << c.width << "x" << c.height;
  }
}

// The sun's map is drawn again only when its key changes: the key holds while nothing that
// casts changes, and changes when a caster moves, comes or goes, or when the sun's view moves.
// What lies outside the map's box is not drawn into it and does not change the key.
TEST(SunCastersTest, TheMapIsDrawnAgainWhenWhatCastsIntoItChanges) {
  const app::ViewCamera camera = app::ViewCamera::DefaultPark(9.0f / 16);
  const engine::Matrix4 light = app::SceneRenderer::SunView(camera, 9.0f / 16);
  const engine::Vector3 ground = camera.position + camera.forward() * 30.0f;
  auto at = [](engine::Vector3 p) {
    app::MeshInstance m{};
    m.model = glm::translate(engine::Matrix4(1), p);
    m.color = {1, 1, 1, 1};
    return m;
  };
  app::DrawList list;
  list.Pass(app::MeshPass::Lit, engine::PrimitiveType::Cube).push_back(at(ground));
  list.Pass(app::MeshPass::Flag, engine::PrimitiveType::Quad)
      .push_back(at(ground + engine::Vector3(2, 1, 0)));
  list.Pass(app::MeshPass::Lit, engine::PrimitiveType::Sphere)
      .push_back(at(ground + engine::Vector3(0, 0, 900)));
  app::SceneRenderer::Casters casters;
  const std::uint64_t key = app::SceneRenderer::SunCasters(list, light, casters);
  EXPECT_EQ(casters[static_cast<std::size_t>(engine::PrimitiveType::Cube)].size(), 1u);
  EXPECT_EQ(casters[static_cast<std::size_t>(engine::PrimitiveType::Quad)].size(), 1u);
  EXPECT_TRUE(casters[static_cast<std::size_t>(engine::PrimitiveType::Sphere)].empty())
      << "far outside the sun's box";
  EXPECT_EQ(app::SceneRenderer::SunCasters(list, light, casters), key) << "nothing changed";

  // What changes nothing in the map: the ground (it casts no shadow), a far caster moving.
  app::DrawList same = list;
  same.Pass(app::MeshPass::Ground, engine::PrimitiveType::Cube).push_back(at(ground));
  same.Pass(app::MeshPass::Lit, engine::PrimitiveType::Sphere)[0].model[3].x += 5;
  EXPECT_EQ(app::SceneRenderer::SunCasters(same, light, casters), key);

  // What does: a caster moving a little, one more, one fewer, the sun's view following the
  // camera.
  app::DrawList moved = list;
  moved.Pass(app::MeshPass::Lit, engine::PrimitiveType::Cube)[0].model[3].x += 0.01f;
  EXPECT_NE(app::SceneRenderer::SunCasters(moved, light, casters), key);
  app::DrawList more = list;
  more.Pass(app::MeshPass::Lit, engine::PrimitiveType::Cylinder).push_back(at(ground));
  EXPECT_NE(app::SceneRenderer::SunCasters(more, light, casters), key);
  app::DrawList fewer = list;
  fewer.Pass(app::MeshPass::Flag, engine::PrimitiveType::Quad).clear();
  EXPECT_NE(app::SceneRenderer::SunCasters(fewer, light, casters), key);
  app::ViewCamera panned = camera;
  panned.position.x += 1;
  panned.view = glm::translate(camera.view, engine::Vector3(-1, 0, 0));
  EXPECT_NE(
      app::SceneRenderer::SunCasters(list, app::SceneRenderer::SunView(panned, 9.0f / 16), casters),
      key);
}

}  // namespace
