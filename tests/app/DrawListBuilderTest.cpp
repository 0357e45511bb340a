// What a frame would draw, without a window: visible renderers become instances, hidden ones do
// not, animation states move their object, effects and texts and lines become sprites, and the
// backdrop stands in only while the scene has no water of its own.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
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
  void Build(float sceneScale = 1) { builder.Build(*scene, camera, {1280, 720}, list, sceneScale); }
  // Everything the ground passes draw.
  std::size_t GroundParts() const {
    std::size_t n = 0;
    for (app::MeshPass pass : {app::MeshPass::Ground, app::MeshPass::GroundSunlit}) {
      for (int shape = 0; shape < app::kPrimitiveCount; ++shape) n += list.Pass(pass, shape).size();
    }
    return n;
  }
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

// The 3D is drawn at fewer pixels than the screen: a part's size counts in the 3D's pixels.
TEST_F(DrawListBuilderTest, APartsSizeCountsInThePixelsThe3DIsDrawnAt) {
  // At 720 pixels high and 60 degrees, a unit sphere 40 away is some 16 pixels across.
  Mesh("Ball", {0, 0, 40}, PrimitiveType::Sphere);
  Build(1);
  EXPECT_EQ(Count(app::MeshPass::Lit, PrimitiveType::Sphere), 1u);
  Build(0.5f);
  EXPECT_EQ(Count(app::MeshPass::Lit, PrimitiveType::Sphere), 0u);
  EXPECT_EQ(list.Pass(app::MeshPass::Lit, app::CoarseShape::Sphere).size(), 1u);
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
  EXPECT_GE(GroundParts(), 1u);
  EXPECT_EQ(Count(app::MeshPass::Lit), 3u);
}

// Slabs lie in layers under a view from above: in each ground pass the higher top goes first,
// whichever centre is nearer, so the depth test spares the layers it hides.
TEST_F(DrawListBuilderTest, LayeredSlabsGoHighestFirst) {
  Mesh("Plot", {0, -3, 40}, PrimitiveType::Cube, {1, 0, 0, 1})
      .transform()
      .SetLocalScale({40, 0.4f, 40});
  Mesh("Lawn", {0, -2.8f, 60}, PrimitiveType::Cube, {0, 1, 0, 1})
      .transform()
      .SetLocalScale({30, 0.3f, 30});
  Mesh("Path", {0, -2.6f, 80}, PrimitiveType::Cube, {0, 0, 1, 1})
      .transform()
      .SetLocalScale({4, 0.1f, 20});
  Build();
  std::size_t seen = 0;
  for (app::MeshPass pass : {app::MeshPass::Ground, app::MeshPass::GroundSunlit}) {
    // In drawing order: shape by shape, each shape's list in turn.
    float lastTop = 1e9f;
    for (int shape = 0; shape < app::kPrimitiveCount; ++shape) {
      if (shape == static_cast<int>(app::SlabPart::Sides)) continue;  // no tops of their own
      for (const app::MeshInstance& m : list.Pass(pass, shape)) {
        const float top = m.model[3].y + m.model[1].y / 2;
        EXPECT_LE(top, lastTop + 1e-4f) << "shape " << shape;
        lastTop = top;
        ++seen;
      }
    }
  }
  EXPECT_GE(seen, 3u);
}

// The eye looks down on a lawn with a slab on it: the lawn is drawn in parts round what the
// slab hides, and wherever a line of sight reaches the lawn's top past the slab (through a gap
// under a slab set a little above, or beside one that overhangs the lawn's edge), a part of the
// lawn is drawn there.
TEST_F(DrawListBuilderTest, ASlabOnAnotherLeavesOutOnlyWhatItHides) {
  struct Case {
    const char* what;
    engine::Vector3 at, size;  // of the slab on the lawn (the lawn's top is at y 0)
  };
  const Case cases[] = {
      {"sitting on it", {0, 0.15f, 30}, {12, 0.3f, 10}},
      {"set into it", {2, 0.05f, 28}, {8, 0.3f, 6}},
      {"floating 0.3 above", {0, 0.45f, 30}, {12, 0.3f, 10}},
      {"over its edge", {14, 0.15f, 30}, {10, 0.3f, 8}},
  };
  camera = app::ViewCamera::Perspective({0, 25, 0}, engine::math::Euler(50, 0, 0), 60, 9.0f / 16,
                                        0.3f, 1000);
  const engine::Color lawnColour{0, 0.8f, 0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene = std::make_unique<engine::Scene>();
    Mesh("Lawn", {0, -0.25f, 30}, PrimitiveType::Cube, lawnColour)
        .transform()
        .SetLocalScale({36, 0.5f, 30});
    Mesh("Slab", c.at, PrimitiveType::Cube, {0.9f, 0.9f, 0.9f, 1})
        .transform()
        .SetLocalScale(c.size);
    Build();
    // The lawn's parts: its sides whole, and the cells of its top.
    std::vector<const app::MeshInstance*> cells;
    std::size_t sides = 0;
    for (app::MeshPass pass : {app::MeshPass::Ground, app::MeshPass::GroundSunlit}) {
      for (const app::MeshInstance& m : list.Pass(pass, static_cast<int>(app::SlabPart::Top))) {
        if (m.color.g == lawnColour.g) cells.push_back(&m);
      }
      for (const app::MeshInstance& m : list.Pass(pass, static_cast<int>(app::SlabPart::Sides))) {
        sides += m.color.g == lawnColour.g ? 1 : 0;
      }
      for (const app::MeshInstance& m : list.Pass(pass, PrimitiveType::Cube)) {
        EXPECT_NE(m.color.g, lawnColour.g) << "the lawn is drawn in parts";
      }
    }
    EXPECT_EQ(sides, 1u);
    auto drawn = [&](float x, float z) {
      return std::any_of(cells.begin(), cells.end(), [&](const app::MeshInstance* m) {
        return std::abs(x - m->model[3].x) <= std::abs(m->model[0].x) / 2 &&
               std::abs(z - m->model[3].z) <= std::abs(m->model[2].z) / 2 &&
               std::abs(m->model[3].y + m->model[1].y / 2) < 1e-4f;
      });
    };
    // Whether the line from the eye to the point on the lawn's top passes through the slab.
    const engine::Vector3 lo = c.at - c.size / 2.0f, hi = c.at + c.size / 2.0f;
    auto behindSlab = [&](engine::Vector3 p) {
      const engine::Vector3 e = camera.position, d = p - e;
      float t0 = 0, t1 = 1;
      for (int i = 0; i < 3; ++i) {
        const float a = (lo[i] - e[i]) / d[i], b = (hi[i] - e[i]) / d[i];
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
      }
      return t0 < t1 && t0 < 1 - 1e-4f;
    };
    int hidden = 0;
    for (float x = -17.9f; x < 18; x += 0.2f) {
      for (float z = 15.1f; z < 45; z += 0.2f) {
        const engine::Vector3 p(x, 0, z);
        const engine::Vector4 clip = camera.viewProjection() * engine::Vector4(p, 1);
        const bool inView = clip.w > 0 && std::abs(clip.x) < clip.w && std::abs(clip.y) < clip.w;
        if (!inView) continue;
        if (!behindSlab(p)) {
          EXPECT_TRUE(drawn(x, z)) << "a hole in the lawn at " << x << ", " << z;
          if (!drawn(x, z)) return;
        } else if (!drawn(x, z)) {
          ++hidden;
        }
      }
    }
    EXPECT_GT(hidden, 100) << "the lawn under the slab is left out";
  }
}

// A slab wholly within another's box (a mark laid level with a road's top) is left out, as the
// two would fight for the same pixels; of two with the same box one is drawn.
TEST_F(DrawListBuilderTest, ASlabWithinAnothersBoxIsLeftOut) {
  Mesh("Road", {0, -1.02f, 30}, PrimitiveType::Cube, {0.3f, 0.3f, 0.3f, 1})
      .transform()
      .SetLocalScale({20, 0.04f, 3});
  Mesh("Mark", {2, -1.01f, 29.5f}, PrimitiveType::Cube, {1, 1, 1, 1})
      .transform()
      .SetLocalScale({3, 0.02f, 0.14f});
  for (int i = 0; i < 2; ++i) {
    Mesh("Tile", {-30, -1, 30}, PrimitiveType::Cube, {0.5f, 0.2f, 0.1f, 1})
        .transform()
        .SetLocalScale({2.4f, 0.05f, 2.4f});  // small enough to be drawn whole
  }
  Build();
  std::size_t marks = 0, tiles = 0, roads = 0;
  for (app::MeshPass pass : {app::MeshPass::Ground, app::MeshPass::GroundSunlit}) {
    for (int shape = 0; shape < app::kPrimitiveCount; ++shape) {
      for (const app::MeshInstance& m : list.Pass(pass, shape)) {
        marks += m.color.r == 1 ? 1 : 0;
        tiles += m.color.r == 0.5f ? 1 : 0;
        roads += m.color.r == 0.3f ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(marks, 0u);
  EXPECT_EQ(tiles, 1u);
  EXPECT_GE(roads, 1u);
}

// The renderer leaves the colour uncleared in the rows the ground covers from side to side:
// every point of those rows must lie on the ground, seen from the eye (a line of sight through
// it meets the ground's rectangle), whether the ground passes behind the eye or ends in view.
TEST_F(DrawListBuilderTest, TheRowsTheGroundCoversShowItFromSideToSide) {
  struct Case {
    const char* what;
    float pitch;               // degrees down
    float nearZ, farZ, halfX;  // the ground's rectangle at y 0
    bool covers;               // the bottom row at least
  };
  const Case cases[] = {
      {"looking down into it", 60, -100, 100, 100, true},
      {"its far edge in view", 35, -100, 60, 100, true},
      {"its near edge in view", 35, 20, 200, 100, false},
      {"too narrow", 60, -100, 100, 3, false},
      {"looking level, the horizon in view", 0, -100, 300, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const app::ViewCamera cam = app::ViewCamera::Perspective(
        {0, 20, 0}, engine::math::Euler(c.pitch, 0, 0), 60, 9.0f / 16, 0.3f, 1000);
    const std::array<engine::Vector3, 4> corners{
        engine::Vector3(-c.halfX, 0, c.nearZ), engine::Vector3(c.halfX, 0, c.nearZ),
        engine::Vector3(c.halfX, 0, c.farZ), engine::Vector3(-c.halfX, 0, c.farZ)};
    const float below = app::DrawListBuilder::CoversBelow(cam.viewProjection(), corners);
    EXPECT_EQ(below > -1, c.covers) << below;
    const engine::Matrix4 inv = glm::inverse(cam.viewProjection());
    for (float y = -1; y < below; y += 0.02f) {
      for (float x = -1; x <= 1; x += 0.05f) {
        const engine::Vector4 far = inv * engine::Vector4(x, y, 1, 1);
        const engine::Vector3 d = engine::Vector3(far) / far.w - cam.position;
        ASSERT_LT(d.y, 0) << "a row above the horizon at " << y;
        const engine::Vector3 hit = cam.position + d * (-cam.position.y / d.y);
        ASSERT_TRUE(std::abs(hit.x) <= c.halfX + 1e-2f && hit.z >= c.nearZ - 1e-2f &&
                    hit.z <= c.farZ + 1e-2f)
            << "off the ground at " << x << ", " << y;
      }
    }
  }
}

// The sunlit pass skips the lookup in the sun's map, so no shadow may fall on what goes there:
// wherever a line towards the sun from a point on the ground meets a caster, a receiver round
// that point counts as shaded; far from the shadow it does not.
TEST_F(DrawListBuilderTest, WhereAShadowFallsTheGroundCountsAsShaded) {
  const engine::Vector3 sun = glm::normalize(engine::Vector3(-0.35f, 0.85f, -0.45f));
  const app::DrawListBuilder::Box casters[] = {
      {{-0.5f, 0, -0.5f}, {0.5f, 3, 0.5f}},       // a post standing on the ground
      {{-2, 4, -1}, {2, 4.5f, 1}},                // a roof held up high
      {{-0.3f, -2, -0.3f}, {0.3f, 0.2f, 0.3f}}};  // a stump mostly below the ground
  for (const auto& caster : casters) {
    for (float x = -8; x <= 8; x += 0.25f) {
      for (float z = -8; z <= 8; z += 0.25f) {
        const engine::Vector3 p(x, 0, z);
        // Does the ray from p towards the sun meet the caster's box?
        float t0 = 0, t1 = 1e9f;
        for (int i = 0; i < 3; ++i) {
          const float a = (caster.min[i] - p[i]) / sun[i], b = (caster.max[i] - p[i]) / sun[i];
          t0 = std::max(t0, std::min(a, b));
          t1 = std::min(t1, std::max(a, b));
        }
        const app::DrawListBuilder::Box receiver{p - engine::Vector3(0.01f),
                                                 p + engine::Vector3(0.01f)};
        const bool shaded = app::DrawListBuilder::InShadowOf(receiver, caster);
        if (t0 <= t1) {
          EXPECT_TRUE(shaded) << "in the shadow at " << x << ", " << z;
        }
      }
    }
  }
  // A receiver towards the sun from a post, or above it, is in the open.
  const app::DrawListBuilder::Box post = casters[0];
  EXPECT_FALSE(app::DrawListBuilder::InShadowOf({{-5, 0, -5}, {-4, 0, -4}}, post));
  EXPECT_FALSE(app::DrawListBuilder::InShadowOf({{-1, 3.5f, -1}, {1, 3.6f, 1}}, post));
  EXPECT_TRUE(app::DrawListBuilder::InShadowOf({{1, 0, 1}, {2, 0, 2}}, post));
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
