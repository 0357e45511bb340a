// Vertex and instance buffers of the shapes, and the instanced draw.
#include "app/MeshCache.h"

#include <algorithm>

namespace app {
namespace {

// Attribute slots shared with the mesh shader.
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kColor = 6, kParams = 7;

const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

void BindInstanceLayout(GLuint buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  for (GLuint col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(kModel + col);
    glVertexAttribPointer(kModel + col, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshInstance, model) + col * sizeof(engine::Vector4)));
    glVertexAttribDivisor(kModel + col, 1);
  }
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(MeshInstance, color)));
  glVertexAttribDivisor(kColor, 1);
  glEnableVertexAttribArray(kParams);
  glVertexAttribPointer(kParams, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(MeshInstance, params)));
  glVertexAttribDivisor(kParams, 1);
}

}  // namespace

MeshCache::MeshCache() {
  for (int i = 0; i < kPrimitiveCount; ++i) {
    Shape& s = shapes_[static_cast<std::size_t>(i)];
    PrimitiveMesh mesh = PrimitiveMesh::Build(kAllPrimitives[i]);
    s.vertexCount = static_cast<GLsizei>(mesh.vertices.size());
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    for (Stream& st : s.streams) {
      glGenVertexArrays(1, &st.vao);
      glGenBuffers(1, &st.buffer);
      glBindVertexArray(st.vao);
      glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
      glEnableVertexAttribArray(kPosition);
      glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            Offset(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(kNormal);
      glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            Offset(offsetof(MeshVertex, normal)));
      BindInstanceLayout(st.buffer);
    }
  }
  glBindVertexArray(0);
}

MeshCache::~MeshCache() {
  for (Shape& s : shapes_) {
    for (Stream& st : s.streams) {
      glDeleteVertexArrays(1, &st.vao);
      glDeleteBuffers(1, &st.buffer);
    }
    glDeleteBuffers(1, &s.vertices);
  }
}

void MeshCache::Draw(MeshPass pass, int shape, const std::vector<MeshInstance>& instances,
                     bool upload, std::size_t count) {
  if (instances.empty() || shape < 0 || shape >= kPrimitiveCount) return;
  Shape& s = shapes_[static_cast<std::size_t>(shape)];
  Stream& st = s.streams[static_cast<std::size_t>(pass)];
  const auto drawn = static_cast<GLsizei>(std::min(count, instances.size()));
  if (!upload && instances.size() <= st.capacity) {
    if (drawn == 0) return;
    glBindVertexArray(st.vao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, s.vertexCount, drawn);
    ++drawCalls_;
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, st.buffer);
  const std::size_t bytes = instances.size() * sizeof(MeshInstance);
  if (instances.size() > st.capacity) {
    st.capacity = instances.size() + instances.size() / 2 + 16;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(st.capacity * sizeof(MeshInstance)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
  if (drawn == 0) return;
  glBindVertexArray(st.vao);
  glDrawArraysInstanced(GL_TRIANGLES, 0, s.vertexCount, drawn);
  ++drawCalls_;
}

}  // namespace app
