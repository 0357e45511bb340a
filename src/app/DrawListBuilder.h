// Walks the scene once per frame and fills the DrawList: every visible mesh renderer becomes an
// instance of its shape, posed by the animation state of the animator above it; particle
// effects become small bursts of soft dots while they play; 3D text faces the camera; lines
// become camera-facing ribbons; the floating labels are placed on the screen over their
// anchors. Nothing here owns game state: the same scene always gives the same lists.
//
// Objects switched off (or under a switched-off parent) and renderers switched off are not
// drawn, which is how the game hides a visitor's body while the visitor walks on.
//
// A material whose name contains "Water" is drawn as water, "Flag" as waving cloth, "Unlit" or
// "Glow" without light; a mesh without a material name named plainly "Lake", "Pool", "Flag" ...
// gets the look its name says (LookOf). While the scene holds no water, the renderer puts a sea
// round it, just below the scene's lowest mesh (and, for a scene with no meshes at all, an island
// to look at).
//
// Animation states have no clips on the desktop, so the visitors' states are shown as motion:
// "walk" (and "walk_1", any state starting with "walk" or "run") bobs and waddles, "idle"
// breathes, "jump" hops once over the state's length, "drop" tips over and sinks. The pose
// goes on the animator's object, so the body under it moves with it.
#pragma once

#include <array>
#include <string_view>

#include "app/DrawList.h"
#include "app/FontAtlas.h"
#include "app/TextLayout.h"
#include "app/ViewCamera.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class GameObject;
class HudText;
class LineRenderer;
class ParticleSystem;
class Scene;
class TextMesh;
}  // namespace engine

namespace app {

class DrawListBuilder {
 public:
  explicit DrawListBuilder(const FontAtlas& font);

  void Build(const engine::Scene& scene, const ViewCamera& camera, engine::Vector2 screenSize,
             DrawList& out);

  // The look a material name asks for ("Water", "pool_water", "Flag_red", "Unlit" ...), case
  // not minded.
  static SurfaceLook LookOf(std::string_view materialName);
  // The same, and for a mesh without a material name, the look its object's name is the plain
  // word for: "Water", "Lake", "Sea", "Ocean", "Pool" are water, "Flag" and "Cloth" are cloth.
  static SurfaceLook LookOf(std::string_view materialName, std::string_view objectName);
  // The pose an animation state adds to its object, in the object's own space.
  static engine::Matrix4 Pose(std::string_view state, float seconds, float normalizedTime);

  // Sea level of the backdrop (it goes lower under a scene that reaches lower), and the upper
  // limit of particles one effect shows.
  static constexpr float kBackdropLevel = -36.2f;
  static constexpr int kMaxParticlesShown = 24;

 private:
  void Visit(const engine::GameObject& obj, const engine::Matrix4& parentWorld);
  void AddMesh(engine::PrimitiveType shape, const engine::Matrix4& world,
               const engine::Color& color, SurfaceLook look);
  void AddParticles(const engine::ParticleSystem& ps, const engine::Matrix4& world);
  void AddText(const engine::TextMesh& text, const engine::Matrix4& world);
  void AddLine(const engine::LineRenderer& line, const engine::Matrix4& world);
  void AddLabels(const engine::HudText& hud);
  void AddBackdrop();
  bool Visible(const engine::Vector3& centre, float radius) const;

  const FontAtlas& font_;
  TextLayout layout_;
  std::array<float, kPrimitiveCount> radius_{};
  // Per-frame context.
  DrawList* out_ = nullptr;
  const ViewCamera* camera_ = nullptr;
  engine::Vector2 screen_{0, 0};
  engine::Matrix4 viewProjection_{1};
  std::array<engine::Vector4, 6> planes_{};
  double time_ = 0;
  bool sawWater_ = false;
  std::size_t sceneMeshes_ = 0;
  float lowest_ = 0;
};

}  // namespace app
