// What a frame would draw, without a window: visible renderers become instances, hidden ones do
// not, animation states move their object, effects and texts and lines become sprites, and the
// backdrop stands in only while the scene has no water of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/BenchCrowd.h"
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
  // The lit cube standing at x (each test puts its meshes at different x).
  const app::MeshInstance& LitAt(float x) const {
    for (const app::MeshInstance& inst : list.Pass(app::MeshPass::Lit, PrimitiveType::Cube)) {
      if (inst.model[3].x == x) return inst;
    }
    static const app::MeshInstance none{};
    ADD_FAILURE() << "no lit cube at x " << x;
    return none;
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

TEST_F(DrawListBuilderTest, TheSurfaceChoosesThePassWhateverTheObjectIsCalled) {
  using engine::Surface;
  // Names that suggest another look than the surface the scene gave them.
  const struct {
    const char* name;
    Surface surface;
  } meshes[] = {{"Box", Surface::Water},
                {"Box", Surface::Cloth},
                {"Lake", Surface::Lit},
                {"Flag", Surface::Unlit},
                {"Pool", Surface::Greyed}};
  float x = 0;
  for (const auto& m : meshes) {
    Mesh(m.name, {x++, 0, 10}).GetComponent<MeshRenderer>()->material.surface = m.surface;
  }
  Mesh("Water", {x, 0, 10}, PrimitiveType::Cube, {1, 1, 1, 0.5f});  // see-through
  Build();
  EXPECT_EQ(Count(app::MeshPass::Water), 1u);
  EXPECT_EQ(Count(app::MeshPass::Flag), 1u);
  EXPECT_EQ(Count(app::MeshPass::Blended), 1u);
  ASSERT_EQ(Count(app::MeshPass::Lit), 3u);
  EXPECT_EQ(LitAt(2).params.x, float(app::SurfaceLook::Lit));
  EXPECT_EQ(LitAt(3).params.x, float(app::SurfaceLook::Unlit));
  // Greyed: lit, in the grey of its red.
  const app::MeshInstance& greyed = LitAt(4);
  EXPECT_EQ(greyed.params.x, float(app::SurfaceLook::Lit));
  EXPECT_EQ(greyed.color.r, greyed.color.g);
  EXPECT_EQ(greyed.color.g, greyed.color.b);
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
  Mesh("Bay", {0, 0, 10}, PrimitiveType::Plane).GetComponent<MeshRenderer>()->material.surface =
      engine::Surface::Water;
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

TEST_F(DrawListBuilderTest, TheCurrentStatesPoseMovesTheBodyUnderTheAnimator) {
  // The states' names say nothing: "walk" here has no pose, and "cube" is the hop.
  auto figure = [&](float x) -> engine::Animator& {
    engine::GameObject& model = scene->CreateObject("Model");
    model.transform().SetPosition({x, 0, 10});
    auto* a = model.AddComponent<engine::Animator>();
    a->AddState({"walk", 1.0f, true, "", {}});
    a->AddState({"cube", 1.0f, false, "", {}, engine::AnimationPose::Jump});
    Mesh("Body", {x, 0, 10}).transform().SetParent(&model.transform());
    return *a;
  };
  figure(0).Play("walk");
  figure(2).Play("cube");
  Advance(0.5f);  // half way through the hop
  Build();
  ASSERT_EQ(Count(app::MeshPass::Lit), 2u);
  EXPECT_EQ(LitAt(0).model[3].y, 0);
  EXPECT_GT(LitAt(2).model[3].y, 0.5f);
}

TEST_F(DrawListBuilderTest, EachPoseMovesItsObjectItsOwnWay) {
  using P = engine::AnimationPose;
  auto lift = [](P pose, float t, float n) { return app::DrawListBuilder::Pose(pose, t, n)[3].y; };
  EXPECT_GT(lift(P::Walk, 0.2f, 0), 0);
  EXPECT_NEAR(lift(P::Jump, 0.5f, 0.5f), 0.9f, 1e-4f);
  EXPECT_LT(lift(P::Drop, 1, 1), 0);
  EXPECT_NE(app::DrawListBuilder::Pose(P::Idle, 0.3f, 0.2f), engine::Matrix4(1));
  EXPECT_EQ(app::DrawListBuilder::Pose(P::None, 0.3f, 0.3f), engine::Matrix4(1));
}

TEST_F(DrawListBuilderTest, APersonsLimbsFollowThePoseOfTheAnimatorAbove) {
  engine::GameObject& model = scene->CreateObject("Model");
  model.transform().SetPosition({0, 0, 10});
  auto* a = model.AddComponent<engine::Animator>();
  a->AddState({"stroll", 0.8f, true, "", {}, engine::AnimationPose::Walk});
  engine::GameObject& body = Mesh("Body", {0, 0.8f, 10}, PrimitiveType::Capsule);
  body.transform().SetParent(&model.transform());
  body.GetComponent<MeshRenderer>()->look = engine::MeshLook::Person;
  a->Play("stroll");
  auto limbs = [&] {
    Build();
    // The body casts the figure's shadow; the limbs are details that do not.
    EXPECT_EQ(Count(app::MeshPass::Lit, PrimitiveType::Capsule), 1u);
    std::vector<engine::Matrix4> m;
    for (const app::MeshInstance& i : list.Pass(app::MeshPass::Detail, PrimitiveType::Cube)) {
      m.push_back(i.model);
    }
    return m;
  };
  Advance(0.1f);
  const auto first = limbs();
  // Two legs and two arms, each a part of its own.
  ASSERT_EQ(first.size(), 4u);
  Advance(0.2f);
  const auto later = limbs();
  ASSERT_EQ(later.size(), first.size());
  EXPECT_NE(first, later) << "the legs and arms swing as the figure walks";

  using P = engine::AnimationPose;
  const auto walk = app::DrawListBuilder::LimbsOf(P::Walk, 0.1f, 0.1f);
  EXPECT_GT(walk.leftLeg * walk.rightArm, 0) << "a leg forward with the other arm";
  EXPECT_LT(walk.leftLeg * walk.rightLeg, 0);
  EXPECT_GT(app::DrawListBuilder::LimbsOf(P::Jump, 0.3f, 0.5f).armsOut, 1) << "arms up";
  EXPECT_GT(app::DrawListBuilder::LimbsOf(P::Drop, 0.3f, 0.3f).armsOut, 1) << "flailing";
  const auto still = app::DrawListBuilder::LimbsOf(P::None, 0.3f, 0.3f);
  EXPECT_EQ(still.leftLeg, 0);
  EXPECT_EQ(still.armsOut, 0);
}

// What hangs on a figure's body (its head) adds to the picture, not to the sun's map, which
// the body's shadow stands for.
TEST_F(DrawListBuilderTest, AFiguresHeadIsADetailThatCastsNoShadow) {
  engine::GameObject& body = Mesh("Body", {0, 0.8f, 10}, PrimitiveType::Capsule);
  body.GetComponent<MeshRenderer>()->look = engine::MeshLook::Person;
  engine::GameObject& head = Mesh("Head", {0, 1.7f, 10}, PrimitiveType::Sphere);
  head.transform().SetParent(&body.transform());
  Mesh("Ball", {3, 0, 10}, PrimitiveType::Sphere);
  Build();
  EXPECT_EQ(Count(app::MeshPass::Detail, PrimitiveType::Sphere), 1u) << "the head";
  EXPECT_EQ(Count(app::MeshPass::Lit, PrimitiveType::Sphere), 1u) << "the ball beside it";
  EXPECT_EQ(Count(app::MeshPass::Lit, PrimitiveType::Capsule), 1u) << "the body casts";
}

// The frame bench's stand-in crowd is drawn as the park's visitors are: every head with the
// figure's small parts, none among what casts into the sun's map.
TEST_F(DrawListBuilderTest, TheBenchCrowdsHeadsAreDetailsAsTheParksVisitorsAre) {
  constexpr int kFigures = 40;
  app::BenchCrowd::Build(*scene, kFigures, {0, -10, 60});
  Build();
  // The heads, by their skin: round parts of the head's colour, wherever they are drawn.
  const engine::Color skin = engine::Color::FromBytes(255, 214, 170);
  auto heads = [&](app::MeshPass pass) {
    std::size_t n = 0;
    for (int shape :
         {static_cast<int>(PrimitiveType::Sphere), static_cast<int>(app::CoarseShape::Sphere)}) {
      for (const app::MeshInstance& inst : list.Pass(pass, shape)) {
        if (std::abs(inst.color.r - skin.r) < 1e-3f && std::abs(inst.color.b - skin.b) < 1e-3f) {
          ++n;
        }
      }
    }
    return n;
  };
  EXPECT_EQ(heads(app::MeshPass::Detail), std::size_t{kFigures});
  EXPECT_EQ(heads(app::MeshPass::Lit), 0u);
}

// A round part a few pixels across is drawn with the coarse mesh, the same part near the eye
// with the full one, in the same place and colour.
TEST_F(DrawListBuilderTest, SmallRoundPartsOnTheScreenAreDrawnCoarse) {
  Mesh("Near", {0, 0, 5}, PrimitiveType::Sphere, {0, 1, 0, 1});
  Mesh("Far", {0, 0, 400}, PrimitiveType::Sphere, {0, 0, 1, 1});
  Build();
  ASSERT_EQ(Count(app::MeshPass::Lit, PrimitiveType::Sphere), 1u);
  EXPECT_EQ(list.Pass(app::MeshPass::Lit, PrimitiveType::Sphere)[0].color.g, 1);
  const auto& coarse = list.Pass(app::MeshPass::Lit, app::CoarseShape::Sphere);
  ASSERT_EQ(coarse.size(), 1u);
  EXPECT_EQ(coarse[0].color.b, 1);
  EXPECT_EQ(coarse[0].model[3].z, 400);
}

TEST_F(DrawListBuilderTest, WideFlatSlabsTakeTheSunsShadowWhatStandsUpCastsIt) {
  struct Case {
    engine::Vector3 size;
    app::MeshPass pass;
  };
  float x = -6;
  for (const Case& c : {Case{{10, 0.3f, 8}, app::MeshPass::Ground},    // a lawn or a road
                        Case{{1, 1, 1}, app::MeshPass::Lit},           // a box
                        Case{{0.3f, 0.3f, 0.3f}, app::MeshPass::Lit},  // a small part
                        Case{{0.2f, 4, 6}, app::MeshPass::Lit}}) {     // a wall
    Mesh("Thing", {x, 0, 30}).transform().SetLocalScale(c.size);
    x += 4;
  }
  Build();
  EXPECT_EQ(Count(app::MeshPass::Ground), 1u);
  EXPECT_EQ(Count(app::MeshPass::Lit), 3u);
}

// Slabs lie in layers under a view from above: the higher top goes first, whichever centre is
// nearer, so the depth test spares the layers it hides.
TEST_F(DrawListBuilderTest, LayeredSlabsGoHighestFirst) {
  Mesh("Plot", {0, -3, 40}).transform().SetLocalScale({40, 0.4f, 40});
  Mesh("Lawn", {0, -2.8f, 60}).transform().SetLocalScale({30, 0.3f, 30});
  Mesh("Path", {0, -2.6f, 80}).transform().SetLocalScale({4, 0.1f, 20});
  Build();
  const auto& ground = list.Pass(app::MeshPass::Ground, PrimitiveType::Cube);
  ASSERT_EQ(ground.size(), 3u);
  EXPECT_FLOAT_EQ(ground[0].model[3].z, 80);
  EXPECT_FLOAT_EQ(ground[1].model[3].z, 60);
  EXPECT_FLOAT_EQ(ground[2].model[3].z, 40);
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

TEST_F(DrawListBuilderTest, TheEffectsStyleNotItsNameSaysHowItsParticlesFly) {
  // A spray is thrown upwards; a firework bursts every way and falls. Both are called "Fireworks".
  auto effect = [&](float x, engine::ParticleStyle style) {
    engine::GameObject& fx = scene->CreateObject("Fireworks");
    fx.transform().SetPosition({x, 0, 10});
    auto* ps = fx.AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.startSize = 0.1f;
    ps->main.style = style;
  };
  effect(-5, engine::ParticleStyle::Spray);
  effect(5, engine::ParticleStyle::Firework);
  Advance(0.5f);
  Build();
  float spray = 0, firework = 0;  // the lowest corner of each effect's particles
  for (const auto& v : list.world.vertices()) {
    float& lowest = v.x < 0 ? spray : firework;
    lowest = std::min(lowest, v.y);
  }
  EXPECT_GE(spray, -0.05f);
  EXPECT_LT(firework, -0.5f);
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

// Each street look is the thing drawn in its few parts, all of them round its own box, whatever
// the box's proportions; the game still sees one shape.
TEST_F(DrawListBuilderTest, AStreetLookDrawsItsPartsInItsOwnBox) {
  using L = engine::MeshLook;
  struct Case {
    L look;
    PrimitiveType shape;
    engine::Vector3 size;
  };
  const Case cases[] = {
      {L::Roof, PrimitiveType::Cube, {3.2f, 0.24f, 0.65f}},
      {L::Windows, PrimitiveType::Cube, {2.0f, 0.45f, 0.04f}},
      {L::Door, PrimitiveType::Cube, {0.5f, 0.9f, 0.04f}},
      {L::LampHead, PrimitiveType::Sphere, {0.32f, 0.32f, 0.32f}},
      {L::Wheels, PrimitiveType::Cylinder, {0.6f, 0.6f, 0.6f}},
      {L::Brush, PrimitiveType::Cylinder, {0.5f, 0.06f, 0.5f}},
      {L::Balloon, PrimitiveType::Sphere, {0.55f, 0.65f, 0.55f}},
      {L::Awning, PrimitiveType::Cube, {1.0f, 0.08f, 0.65f}},
      {L::Crown, PrimitiveType::Sphere, {0.95f, 1.1f, 0.95f}},
      {L::Sack, PrimitiveType::Sphere, {0.42f, 0.32f, 0.42f}},
      {L::Can, PrimitiveType::Cylinder, {0.16f, 0.065f, 0.16f}},
      {L::Bottle, PrimitiveType::Capsule, {0.15f, 0.085f, 0.15f}},
      {L::Sofa, PrimitiveType::Cube, {1.0f, 0.5f, 0.55f}},
      {L::Telly, PrimitiveType::Cube, {0.6f, 0.45f, 0.4f}},
      {L::FlatRoof, PrimitiveType::Cube, {3.0f, 0.24f, 0.6f}},
      {L::Chair, PrimitiveType::Cube, {0.45f, 0.7f, 0.45f}},
      {L::Fridge, PrimitiveType::Cube, {0.55f, 0.9f, 0.55f}},
      {L::Crate, PrimitiveType::Cube, {0.45f, 0.4f, 0.45f}},
      {L::Wreck, PrimitiveType::Cube, {1.2f, 0.55f, 0.75f}},
      {L::Carton, PrimitiveType::Cube, {0.3f, 0.3f, 0.3f}},
      {L::Barrel, PrimitiveType::Cylinder, {0.5f, 0.35f, 0.5f}},
      {L::PizzaBox, PrimitiveType::Cube, {0.55f, 0.07f, 0.55f}},
      {L::TramCar, PrimitiveType::Cube, {1.4f, 1.2f, 2.6f}},
  };
  const engine::Vector3 at{0, 0, 12};
  for (const Case& c : cases) {
    scene = std::make_unique<engine::Scene>();
    engine::GameObject& o = Mesh("Part", at, c.shape);
    o.transform().SetLocalScale(c.size);
    o.GetComponent<MeshRenderer>()->look = c.look;
    Build();
    SCOPED_TRACE(static_cast<int>(c.look));
    EXPECT_GE(list.stats.meshes, 2u) << "a look is more than its plain shape";
    const float reach = glm::length(c.size) + 1;
    for (const auto& pass : list.passes) {
      for (const auto& perShape : pass) {
        for (const app::MeshInstance& i : perShape) {
          if (i.model[3].z < 100) {  // not the backdrop's sea
            EXPECT_LT(glm::distance(engine::Vector3(i.model[3]), at), reach);
          }
        }
      }
    }
  }
}
