// Walks the scene once per frame and fills the DrawList: every visible mesh renderer becomes an
// instance of its shape, posed by the animation state of the animator above it; particle
// effects become small bursts of soft dots while they play; 3D text faces the camera; lines
// become camera-facing ribbons; the floating labels are placed on the screen over their
// anchors. Nothing here owns game state: the same scene always gives the same lists.
//
// Objects switched off (or under a switched-off parent) and renderers switched off are not
// drawn, which is how the game hides a visitor's body while the visitor walks on.
//
// What is drawn how is what the scene declares, never what a name suggests: a mesh's material
// says its surface (lit, unlit, water, cloth, greyed), an effect says how its particles fly, and
// an animator's states say which pose stands for each. A renamed object draws the same. While
// the scene holds no water, the renderer puts a sea round it, just below the scene's lowest mesh
// (and, for a scene with no meshes at all, an island to look at).
//
// Animation states have no clips on the desktop, so the poses are shown as motion: a walk bobs
// and waddles, idle breathes, a jump hops once over the state's length, a drop tips over and
// sinks. The pose goes on the animator's object, so the body under it moves with it.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/DrawList.h"
#include "app/FontAtlas.h"
#include "app/TextLayout.h"
#include "app/ViewCamera.h"
#include "engine/core/Math.h"
#include "engine/present/AnimatorState.h"
#include "engine/present/Material.h"

namespace engine {
class Animator;
class GameObject;
class HudText;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Scene;
class TextMesh;
}  // namespace engine

namespace app {

class DrawListBuilder {
 public:
  explicit DrawListBuilder(const FontAtlas& font);

  // `sceneScale` is the 3D's part of the screen's width and height (the renderer draws the 3D
  // at fewer pixels than the screen): a part's size on the screen is counted in the 3D's
  // pixels, which say how many facets show.
  void Build(const engine::Scene& scene, const ViewCamera& camera, engine::Vector2 screenSize,
             DrawList& out, float sceneScale = 1);

  // The shading of a surface kind (a greyed surface is shaded lit, in its greyed colour).
  static SurfaceLook LookOf(engine::Surface surface);
  // The motion a pose adds to its object, in the object's own space, `seconds` (and
  // `normalizedTime` of the state's length) into the state.
  static engine::Matrix4 Pose(engine::AnimationPose pose, float seconds, float normalizedTime);

  // How far a person's limb turns from hanging straight (radians, about the body's x axis;
  // positive swings it forward): for the arms and the legs, left and right, in a pose
  // `seconds` (and `normalizedTime` of the state's length) into the state.
  struct Limbs {
    float leftArm = 0, rightArm = 0, leftLeg = 0, rightLeg = 0;
    float armsOut = 0;  // raised sideways, for a jump's and a fall's flailing
  };
  static Limbs LimbsOf(engine::AnimationPose pose, float seconds, float normalizedTime);

  // Sea level of the backdrop (it goes lower under a scene that reaches lower), and the upper
  // limit of particles one effect shows.
  static constexpr float kBackdropLevel = -36.2f;

  // A box along the world's axes.
  struct Box {
    engine::Vector3 min, max;
  };
  // The box round one of the renderer's meshes (an engine shape, a CoarseShape or a SlabPart)
  // drawn with `model`.
  static Box BoxOf(int shape, const engine::Matrix4& model);
  // How far up the picture seen through `viewProjection` the rectangle `corners` (in order
  // round it) covers every row from the bottom edge, side to side: a height in clip space (-1
  // at the bottom, 1 at the top), or -1 when it does not cover the bottom row.
  static float CoversBelow(const engine::Matrix4& viewProjection,
                           const std::array<engine::Vector3, 4>& corners);
  // Whether the sun's shadow of what lies in `caster` may fall on what lies in `receiver`.
  static bool InShadowOf(const Box& receiver, const Box& caster);
  // Where on the ground (along x and z) the sun's shadow of what lies in `caster` may fall
  // between the heights low and high, into `shadow`; false when it falls on none of them.
  static bool ShadowAt(const Box& caster, float low, float high, Box& shadow);
  // Whether two boxes overlap along x and z.
  static bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && a.max.x > b.min.x && a.min.z < b.max.z && a.max.z > b.min.z;
  }
  static constexpr int kMaxParticlesShown = 24;

 private:
  void Visit(const engine::GameObject& obj, const engine::Matrix4& parentWorld);
  // `casts` false: a small part whose shadow would not show (drawn lit, left out of the sun's
  // map).
  void AddMesh(engine::PrimitiveType shape, const engine::Matrix4& world,
               const engine::Material& material, bool casts = true);
  void AddPerson(const engine::MeshRenderer& body, const engine::Matrix4& world);
  void AddRidePart(const engine::MeshRenderer& part, const engine::Matrix4& world);
  void AddStreetPart(const engine::MeshRenderer& part, const engine::Matrix4& world);
  void AddParticles(const engine::ParticleSystem& ps, const engine::Matrix4& world);
  void AddText(const engine::TextMesh& text, const engine::Matrix4& world);
  void AddLine(const engine::LineRenderer& line, const engine::Matrix4& world);
  void AddLabels(const engine::HudText& hud);
  void AddBackdrop();
  // Cuts out of each ground slab what the slabs standing on it hide from the eye, and moves
  // the ground no shadow can fall on to the sunlit pass (see the definition).
  void PieceGround();
  bool Visible(const engine::Vector3& centre, float radius) const;

  const FontAtlas& font_;
  TextLayout layout_;
  std::array<float, kPrimitiveCount> radius_{};
  // Per-frame context.
  DrawList* out_ = nullptr;
  const ViewCamera* camera_ = nullptr;
  engine::Vector2 screen_{0, 0};
  engine::Matrix4 viewProjection_{1};
  float pixelsPerUnit_ = 0;
  std::array<engine::Vector4, 6> planes_{};
  double time_ = 0;
  bool sawWater_ = false;
  std::size_t sceneMeshes_ = 0;
  float lowest_ = 0;
  std::vector<Box> casters_;  // what casts a shadow
  std::vector<Box> shadows_;  // the shadows on the slab being cut
  // The pose of the animator above the object being visited (None outside any).
  engine::AnimationPose pose_ = engine::AnimationPose::None;
  float poseSeconds_ = 0, poseNormalized_ = 0;
  // Under a figure's body (its head and what else the scene hangs on it).
  bool inFigure_ = false;
  // Each person's clothes, by the order in which the renderer first saw them, so a figure keeps
  // its colours while it lives and the same scene dresses its figures the same way.
  std::unordered_map<const void*, std::uint32_t> dress_;
  std::uint32_t dressed_ = 0;
};

}  // namespace app
