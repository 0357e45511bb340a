// The GL side of the sprite lists: the font atlas as a texture, two shaders, and a few vertex
// streams (world sprites, floating labels, game UI, overlays), each with its own buffer that is
// reused every frame and only grows. The world's sprites go in one draw call; a screen stream
// is drawn as SpriteRuns, its solid runs by a shader that does not look into the atlas.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>

#include "app/FontAtlas.h"
#include "app/GlProgram.h"
#include "app/SpriteBuffer.h"
#include "engine/core/Math.h"

namespace app {

class SpriteRenderer {
 public:
  // kCover: screen rects drawn into the depth buffer only (see SceneRenderer).
  enum Stream { kWorld = 0, kLabels = 1, kUi = 2, kOverlay = 3, kCover = 4, kStreamCount = 5 };

  // Needs a current GL context; uploads the atlas.
  explicit SpriteRenderer(const FontAtlas& atlas);
  ~SpriteRenderer();
  SpriteRenderer(const SpriteRenderer&) = delete;
  SpriteRenderer& operator=(const SpriteRenderer&) = delete;

  // Draws the buffer with the given matrix, blended. Depth testing is the caller's choice.
  void Draw(Stream stream, const SpriteBuffer& sprites, const engine::Matrix4& mvp);
  // Pixels (origin bottom left) to clip space.
  static engine::Matrix4 ScreenMatrix(float width, float height);

  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

 private:
  struct Buffer {
    GLuint vao = 0, vbo = 0;
    std::size_t capacity = 0;  // vertices
  };
  GlProgram program_, solidProgram_;
  GLint mvp_ = -1, atlasUniform_ = -1, solidMvp_ = -1;
  GLuint texture_ = 0;
  // The atlas's fully covered parts: the white block and the rounded box's middle.
  std::array<UvRect, 2> solidParts_{};
  SpriteRuns runs_;
  std::array<Buffer, kStreamCount> buffers_{};
  int drawCalls_ = 0;
};

}  // namespace app
