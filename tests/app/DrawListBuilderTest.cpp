// What a frame would draw, without a window: visible renderers become instances, hidden ones do
// not, animation states move their object, effects and texts and lines become sprites, and the
// backdrop stands in only while the scene has no water of its own.
#include <gtest/gtest.h>

#include "app/DrawList.h"
#include "app/DrawListBuilder.h"
#include "app/FontAtlas.h"
#include "app/ViewCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Camera.h"
#include "engine/present/Animator.h"
#include "engine/present/HudText.h"
#include "engine/present/LineRenderer.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/Sky.h"
#include "engine/present/TextMesh.h"
#include "support/SceneFixture.h"

namespace {

using engine::MeshRenderer;
using engine::PrimitiveType;

const app::FontAtlas& Font() {
  static app::FontAtlas font(app::FontAtlas::DefaultFontPath());
  return font;
}

class DrawListBuilderTest : public testsupport::SceneFixture {
 protected:
  // A camera at the origin looking along +z, as a scene's camera would.
  app::ViewCamera camera =
      app::ViewCamera::Perspective({0, 0, 0}, engine::math::Identity(), 60, 16.0f / 9, 0.3f, 1000);
  app::DrawListBuilder builder{Font()};
  app::DrawList list;

  engine::GameObject& Mesh(const std::string& name, engine::Vector3 at,
                           PrimitiveType shape = PrimitiveType::Cube,
                           engine::Color c = {1, 0, 0, 1}) {
    engine::GameObject& o = scene->CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<MeshRenderer>(shape, c);
    return o;
  }
  void Build() { builder.Build(*scene, camera, {1280, 720}, list); }
  std::size_t Count(app::MeshPass pass, PrimitiveType shape = PrimitiveType::Cube) const {
    return list.Pass(pass, shape).size();
  }
};

TEST_F(DrawListBuilderTest, AVisibleMeshIsOneInstanceOfItsShapeInItsColour) {
  Mesh("Box", {0, 0, 10}, PrimitiveType::Sphere, {0, 0.5f, 1, 1});
  Build();
  ASSERT_EQ(Count(app::MeshPass::Lit, PrimitiveType::Sphere), 1u);
  const app::MeshInstance& inst = list.Pass(app::MeshPass::Lit, PrimitiveType::Sphere)[0];
  EXPECT_EQ(inst.color, engine::Vector4(0, 0.5f, 1, 1));
  EXPECT_EQ(engine::Vector3(inst.model[3]), engine::Vector3(0, 0, 10));
}

TEST_F(DrawListBuilderTest, SwitchedOffBodiesAreNotDrawn) {
  Mesh("Shown", {0, 0, 10});
  Mesh("Off", {1, 0, 10}).SetActive(false);
  Mesh("RendererOff", {2, 0, 10}).GetComponent<MeshRenderer>()->SetEnabled(false);
  engine::GameObject& parent = scene->CreateObject("Parent");
  Mesh("Child", {3, 0, 10}).transform().SetParent(&parent.transform());
  parent.SetActive(false);
  Build();
  EXPECT_EQ(Count(app::MeshPass::Lit), 1u);
}

TEST_F(DrawListBuilderTest, MeshesOutsideTheViewAreLeftOut) {
  Mesh("Front", {0, 0, 10});
  Mesh("Behind", {0, 0, -10});
  Mesh("FarRight", {200, 0, 10});
  Build();
  EXPECT_EQ(Count(app::MeshPass::Lit), 1u);
  EXPECT_EQ(list.stats.culled, 2u);
}

TEST_F(DrawListBuilderTest, MaterialsChooseTheirPass) {
  Mesh("Pool", {0, 0, 10}).GetComponent<MeshRenderer>()->material.name = "Pool_Water";
  Mesh("Flag", {1, 0, 10}).GetComponent<MeshRenderer>()->material.name = "flag_red";
  Mesh("Glass", {2, 0, 10}, PrimitiveType::Cube, {1, 1, 1, 0.5f});
  Build();
  EXPECT_EQ(Count(app::MeshPass::Water), 1u);
  EXPECT_EQ(Count(app::MeshPass::Flag), 1u);
  EXPECT_EQ(Count(app::MeshPass::Blended), 1u);
  EXPECT_EQ(app::DrawListBuilder::LookOf("UnlitSign"), app::SurfaceLook::Unlit);
  EXPECT_EQ(app::DrawListBuilder::LookOf("Default"), app::SurfaceLook::Lit);
}

TEST_F(DrawListBuilderTest, AnUnnamedMaterialTakesTheLookItsObjectIsNamedFor) {
  using L = app::SurfaceLook;
  EXPECT_EQ(app::DrawListBuilder::LookOf("", "Lake"), L::Water);
  EXPECT_EQ(app::DrawListBuilder::LookOf("", "pool"), L::Water);
  EXPECT_EQ(app::DrawListBuilder::LookOf("", "PoolEdge"), L::Lit);
  EXPECT_EQ(app::DrawListBuilder::LookOf("", "Cloth"), L::Flag);
  EXPECT_EQ(app::DrawListBuilder::LookOf("Stone", "Pool"), L::Lit);
}

TEST_F(DrawListBuilderTest, AnEmptySceneGetsAnIslandInTheSea) {
  Build();
  EXPECT_TRUE(list.backdrop);
  EXPECT_EQ(Count(app::MeshPass::Water, PrimitiveType::Plane), 1u);
  EXPECT_EQ(Count(app::MeshPass::Backdrop, PrimitiveType::Cylinder), 2u);
}

TEST_F(DrawListBuilderTest, ASceneWithGroundGetsOnlyTheSeaBelowIt) {
  engine::GameObject& ground = Mesh("Ground", {0, -50, 10});
  ground.transform().SetLocalScale({100, 2, 100});  // its underside at y -51
  Build();
  EXPECT_EQ(Count(app::MeshPass::Backdrop, PrimitiveType::Cylinder), 0u);
  ASSERT_EQ(Count(app::MeshPass::Water, PrimitiveType::Plane), 1u);
  EXPECT_LT(list.Pass(app::MeshPass::Water, PrimitiveType::Plane)[0].model[3].y, -51);
}

TEST_F(DrawListBuilderTest, ASceneWithWaterGetsNoBackdrop) {
  Mesh("Sea", {0, 0, 10}, PrimitiveType::Plane).GetComponent<MeshRenderer>()->material.name =
      "Water";
  Build();
  EXPECT_FALSE(list.backdrop);
  EXPECT_EQ(Count(app::MeshPass::Water, PrimitiveType::Plane), 1u);
}

TEST_F(DrawListBuilderTest, TheSkyIsTheFirstOneOnShow) {
  Build();
  EXPECT_FALSE(list.hasSky);
  engine::GameObject& dusk = scene->CreateObject("Dusk");
  dusk.AddComponent<engine::Sky>()->color = {0.2f, 0.1f, 0.4f, 1};
  dusk.SetActive(false);
  scene->CreateObject("Noon").AddComponent<engine::Sky>()->color = {0.5f, 0.8f, 1, 1};
  Build();
  ASSERT_TRUE(list.hasSky);
  EXPECT_EQ(list.sky, (engine::Color{0.5f, 0.8f, 1, 1})) << "a hidden world's sky is not drawn";
}

TEST_F(DrawListBuilderTest, AnimationStatesMoveTheBodyUnderTheAnimator) {
  engine::GameObject& model = scene->CreateObject("Model");
  model.transform().SetPosition({0, 0, 10});
  model.AddComponent<engine::Animator>()->AddState({"jump", 1.0f, false, "", {}});
  engine::GameObject& body = Mesh("Body", {0, 0, 10});
  body.transform().SetParent(&model.transform());
  model.GetComponent<engine::Animator>()->Play("jump");
  Advance(0.5f);  // half way through the hop
  Build();
  ASSERT_EQ(Count(app::MeshPass::Lit), 1u);
  EXPECT_GT(list.Pass(app::MeshPass::Lit, PrimitiveType::Cube)[0].model[3].y, 0.5f);
}

TEST_F(DrawListBuilderTest, PosesFollowTheStateNames) {
  auto lift = [](const char* s, float t, float n) {
    return app::DrawListBuilder::Pose(s, t, n)[3].y;
  };
  EXPECT_GT(lift("walk", 0.2f, 0), 0);
  EXPECT_GT(lift("walk_1", 0.2f, 0), 0);
  EXPECT_NEAR(lift("jump", 0.5f, 0.5f), 0.9f, 1e-4f);
  EXPECT_LT(lift("drop", 1, 1), 0);
  EXPECT_EQ(app::DrawListBuilder::Pose("cube", 0.3f, 0.3f), engine::Matrix4(1));
}

TEST_F(DrawListBuilderTest, AParticleEffectShowsABurstWhilePlaying) {
  engine::GameObject& fx = scene->CreateObject("Splash");
  fx.transform().SetPosition({0, 0, 10});
  auto* ps = fx.AddComponent<engine::ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 1;
  Frames(3);
  Build();
  EXPECT_GT(list.stats.particles, 0u);
  EXPECT_LE(list.stats.particles,
            static_cast<std::size_t>(app::DrawListBuilder::kMaxParticlesShown));
  EXPECT_FALSE(list.world.empty());
  ps->Stop();
  Build();
  EXPECT_EQ(list.stats.particles, 0u);
}

TEST_F(DrawListBuilderTest, TextsLinesAndLabelsBecomeSprites) {
  engine::GameObject& price = scene->CreateObject("Price");
  price.transform().SetPosition({0, 0, 10});
  price.AddComponent<engine::TextMesh>()->text = "$12";
  engine::GameObject& track = scene->CreateObject("Track");
  auto* line = track.AddComponent<engine::LineRenderer>();
  const engine::Vector3 pts[] = {{-1, 0, 10}, {0, 1, 10}, {1, 0, 10}};
  line->SetPositions(pts);
  engine::GameObject& hud = scene->CreateObject("Hud");
  auto* labels = hud.AddComponent<engine::HudText>();
  Frames(1);
  labels->Show("+5", &price.transform(), {1, 1, 0, 1}, 24, 1, 0, engine::HudDirection::Up);
  Frames(1);
  Build();
  EXPECT_EQ(list.stats.texts, 1u);
  EXPECT_EQ(list.stats.lines, 1u);
  EXPECT_EQ(list.stats.labels, 1u);
  EXPECT_FALSE(list.labels.empty());
  // The label is put over its anchor, near the middle of the screen.
  float x = 0;
  for (const auto& v : list.labels.vertices()) x += v.x;
  EXPECT_NEAR(x / static_cast<float>(list.labels.vertices().size()), 640, 40);
}

TEST_F(DrawListBuilderTest, TheScenesMainCameraIsUsedWhenThereIsOne) {
  EXPECT_FALSE(app::ViewCamera::FromScene(*scene, 1.5f).fromScene);
  engine::GameObject& cam = scene->CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({5, 6, 7});
  cam.AddComponent<engine::Camera>();
  Frames(1);
  app::ViewCamera view = app::ViewCamera::FromScene(*scene, 1.5f);
  EXPECT_TRUE(view.fromScene);
  EXPECT_EQ(view.position, engine::Vector3(5, 6, 7));
}

}  // namespace
