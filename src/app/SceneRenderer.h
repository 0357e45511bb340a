// Draws one frame of the scene into the bound framebuffer: the meshes lit by a sun and the sky
// (one instanced call per shape), the water's glints, the world's sprites (particles, 3D text,
// lines, world-space canvases), the floating labels, the game UI and an overlay on top. It reads
// the scene and changes nothing in it, so a screenshot is exactly what a player sees.
//
// The light is worked out per vertex (round shapes carry smooth normals); a pixel adds the sky's
// and the sun's parts, the sun's filtered through a shadow map drawn from the sun first, and on
// water a few waves: the software renderer has to fill a 1080 x 1920 frame sixty times a
// second. The sky is a gradient drawn only where no mesh is, above the horizon (below it the
// picture is cleared to the haze); the world's sky colour tints it, the haze and the shade.
// Where the UI's opaque faces will cover the picture, the depth buffer is filled first, so the
// scene under them is not shaded at all.
//
// The 3D scene (sky, meshes, world sprites, labels) is drawn into an off-screen target of fewer
// pixels than the screen, at most about 720 x 1280's worth, and stretched over the screen in
// one pass; the UI and the overlay are then drawn at the screen's full size, so text stays
// sharp. Everything keeps the screen's own coordinates (the camera's aspect, the UI's layout,
// taps): only the pixels the 3D is worked out at change.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/DrawList.h"
#include "app/DrawListBuilder.h"
#include "app/FontAtlas.h"
#include "app/GlProgram.h"
#include "app/MeshCache.h"
#include "app/RenderTarget.h"
#include "app/SpriteBuffer.h"
#include "app/SpriteRenderer.h"
#include "app/UiPainter.h"
#include "app/ViewCamera.h"

namespace engine {
class Scene;
}

namespace app {

struct FrameReport {
  DrawStats stats;
  int drawCalls = 0;
  int uiGraphics = 0;
  bool sceneCamera = false;
  // The size the 3D was drawn at, and its part of the screen's width and height.
  int sceneWidth = 0, sceneHeight = 0;
  float renderScale = 1;
};

class SceneRenderer {
 public:
  // Needs a current GL context.
  explicit SceneRenderer(const FontAtlas& font);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The sun's view for the shadows of a frame seen through `camera`: an orthographic box along
  // the sunlight round the ground in view.
  static engine::Matrix4 SunView(const ViewCamera& camera, float aspect);
  // The part of the screen above the horizon, where the sky is drawn: a convex fan of 3 to 5
  // corners in clip space (x, y) with the view direction through each; 0 when none is.
  static int SkyCorners(const ViewCamera& camera, std::array<engine::Vector2, 5>& corner,
                        std::array<engine::Vector3, 5>& through);
  // Texels along each side of the sun's depth map.
  static constexpr int kShadowSize = 1024;
  // What casts into the sun's map seen through `light` (SunView): the lit and the cloth
  // meshes of `list` that reach into its box, by shape, into `casters`. Returns a key of
  // them and of the view: while it stays the same, the map drawn last still holds.
  using Casters = std::array<std::vector<MeshInstance>, kPrimitiveCount>;
  static std::uint64_t SunCasters(const DrawList& list, const engine::Matrix4& light,
                                  Casters& casters);

  // The render scales a player may choose, and the most pixels the 3D is drawn at by default.
  static constexpr float kMinRenderScale = 0.25f;
  static constexpr float kMaxRenderScale = 1;
  static constexpr long kScenePixelBudget = 720L * 1280L;
  // The scale that keeps the 3D of a width x height screen within kScenePixelBudget (1 for a
  // screen that is within it already, never below kMinRenderScale).
  static float DefaultRenderScale(int width, int height);
  // The 3D's size in pixels for a screen of width x height at `scale` (each at least 1).
  static void SceneSize(int width, int height, float scale, int& sceneWidth, int& sceneHeight);

  // Draws into the framebuffer bound when it is called (it needs no depth buffer of its own),
  // width x height pixels. The scene's screen size (its InputState) should match: the UI lays
  // out and the camera's aspect follows from it. `renderScale` is the 3D's part of the width
  // and height (clamped to kMinRenderScale..1); 0 chooses DefaultRenderScale.
  void Render(engine::Scene& scene, int width, int height, const SpriteBuffer* overlay,
              float renderScale = 0);

  // With timing on, each pass of a frame ends with glFinish and its time is kept (the stalls
  // make the frame slower as a whole: it shows where the time goes, for the bench only).
  struct PassTime {
    const char* name;
    double ms;
  };
  void SetPassTiming(bool on) { timing_ = on; }
  const std::vector<PassTime>& passTimes() const { return passTimes_; }

  const FrameReport& lastFrame() const { return report_; }
  const DrawList& drawList() const { return list_; }
  const FontAtlas& font() const { return font_; }

 private:
  enum {
    kLitProgram = 0,
    kFlagProgram = 1,
    kGroundProgram = 2,
    kWaterProgram = 3,
    kProgramCount = 4
  };
  struct MeshProgram {
    GlProgram program;
    GLint viewProj = -1, time = -1, eye = -1, shadow = -1, skyLight = -1, haze = -1;
  };
  // Ends the pass `name` (timing on only).
  void EndPass(const char* name);
  void UseProgram(int which, const engine::Matrix4& viewProj, float time,
                  const engine::Vector3& eye);
  void DrawShadows(const engine::Matrix4& light);
  void DrawSky(const ViewCamera& camera, const engine::Color& sky);
  // The 3D's picture over the whole of the bound framebuffer's width x height.
  void Stretch(int width, int height);

  const FontAtlas& font_;
  std::array<MeshProgram, kProgramCount> programs_;
  GlProgram shadowProgram_, skyProgram_;
  GLint shadowLight_ = -1, skyCorners_ = -1, skyDirs_ = -1, skyZenith_ = -1, skyHaze_ = -1;
  GLuint shadowMap_ = 0, shadowFbo_ = 0, emptyVao_ = 0;
  GlProgram stretchProgram_;
  GLuint stretchVao_ = 0, stretchVbo_ = 0;
  std::unique_ptr<RenderTarget> scene3d_;
  engine::Matrix4 shadowLookup_{1};
  // The casters of the map now drawn, and their key (0: none drawn yet).
  Casters casters_;
  std::uint64_t shadowKey_ = 0;
  engine::Vector3 haze_{0.74f, 0.87f, 0.96f}, skyLight_{0.5f, 0.55f, 0.64f};
  int skyCalls_ = 0;
  MeshCache meshes_;
  SpriteRenderer sprites_;
  DrawListBuilder builder_;
  UiPainter ui_;
  DrawList list_;
  SpriteBuffer uiScreen_, cover_;
  FrameReport report_;
  bool timing_ = false;
  std::vector<PassTime> passTimes_;
  std::chrono::steady_clock::time_point passStart_;
};

}  // namespace app
