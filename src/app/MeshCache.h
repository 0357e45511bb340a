// The GL side of the low-poly shapes: one indexed vertex buffer per shape, built once, and for each
// shape one instance buffer per mesh pass, reused every frame. A frame draws each shape that has
// instances with one instanced call per pass; the instance buffers only grow (to half again
// what was needed) and are otherwise overwritten in place, so a steady frame allocates nothing,
// neither here nor in the driver.
//
// (Pulling the vertices and instances from textures by gl_VertexID, to spare the software
// renderer its per-instance set-up, was tried and measured slower: its texel fetches per vertex
// cost more than the set-up they save.)
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <vector>

#include "app/DrawList.h"
#include "app/PrimitiveMesh.h"

namespace app {

class MeshCache {
 public:
  // Needs a current GL context.
  MeshCache();
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Each mesh pass has its own instance buffers, and so has the sun's shadow map.
  static constexpr int kShadowStream = kMeshPassCount;
  static constexpr int kStreamCount = kMeshPassCount + 1;

  // Uploads the instances into the shape's buffer for this pass and draws them in one call;
  // with `upload` false it draws what the last call for this pass and shape uploaded (the same
  // instances drawn a second time). `count` draws only the first instances (all are uploaded).
  void Draw(MeshPass pass, int shape, const std::vector<MeshInstance>& instances,
            bool upload = true, std::size_t count = static_cast<std::size_t>(-1)) {
    Draw(static_cast<int>(pass), shape, instances, upload, count);
  }
  // The same with a stream: a MeshPass or kShadowStream.
  void Draw(int stream, int shape, const std::vector<MeshInstance>& instances, bool upload = true,
            std::size_t count = static_cast<std::size_t>(-1));

  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

 private:
  struct Stream {
    GLuint vao = 0;
    GLuint buffer = 0;
    std::size_t capacity = 0;  // instances
  };
  struct Shape {
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei vertexCount = 0;  // indices drawn: three per triangle
    std::array<Stream, kStreamCount> streams;
  };
  std::array<Shape, kPrimitiveCount> shapes_{};
  int drawCalls_ = 0;
};

}  // namespace app
