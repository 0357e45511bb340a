// Draws one frame of the scene into the bound framebuffer: the meshes lit by a sun and the sky
// (one instanced call per shape), the water's glints, the world's sprites (particles, 3D text,
// lines, world-space canvases), the floating labels, the game UI and an overlay on top. It reads
// the scene and changes nothing in it, so a screenshot is exactly what a player sees.
//
// The shading is done per vertex wherever it can be (flat faces light the same at each corner)
// and the fragment work is a colour and, on water, a few sines: the software renderer has to
// fill a 1280 x 720 frame sixty times a second.
#pragma once

#include <array>

#include "app/DrawList.h"
#include "app/DrawListBuilder.h"
#include "app/FontAtlas.h"
#include "app/GlProgram.h"
#include "app/MeshCache.h"
#include "app/SpriteBuffer.h"
#include "app/SpriteRenderer.h"
#include "app/UiPainter.h"

namespace engine {
class Scene;
}

namespace app {

struct FrameReport {
  DrawStats stats;
  int drawCalls = 0;
  int uiGraphics = 0;
  bool sceneCamera = false;
};

class SceneRenderer {
 public:
  // Needs a current GL context.
  explicit SceneRenderer(const FontAtlas& font);

  // The scene's screen size (its InputState) should match width x height: the UI lays out and
  // the camera's aspect follows from it.
  void Render(engine::Scene& scene, int width, int height, const SpriteBuffer* overlay);

  const FrameReport& lastFrame() const { return report_; }
  const DrawList& drawList() const { return list_; }
  const FontAtlas& font() const { return font_; }

 private:
  enum { kLitProgram = 0, kFlagProgram = 1, kWaterProgram = 2, kProgramCount = 3 };
  struct MeshProgram {
    GlProgram program;
    GLint viewProj = -1, time = -1, eye = -1;
  };
  void UseProgram(int which, const engine::Matrix4& viewProj, float time,
                  const engine::Vector3& eye);

  const FontAtlas& font_;
  std::array<MeshProgram, kProgramCount> programs_;
  MeshCache meshes_;
  SpriteRenderer sprites_;
  DrawListBuilder builder_;
  UiPainter ui_;
  DrawList list_;
  SpriteBuffer uiScreen_;
  FrameReport report_;
};

}  // namespace app
