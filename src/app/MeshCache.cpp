// Vertex and instance buffers of the shapes, and the instanced draw.
#include "app/MeshCache.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace app {
namespace {

// Attribute slots shared with the mesh shader.
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kColor = 6, kParams = 7;

const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

// Records the per-instance attributes in whichever vertex array is bound, so the caller binds that
// first. Only the buffer's name and the offsets are kept: the buffer may still be without storage
// here, and Draw can reallocate it later under the same name without repeating this set-up.
void BindInstanceLayout(GLuint buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // A matrix attribute fills four slots in a row, one per column: 2 to 5 here, which is why kColor
  // starts at 6.
  for (GLuint col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(kModel + col);
    glVertexAttribPointer(kModel + col, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshInstance, model) + col * sizeof(engine::Vector4)));
    // A divisor of 1 steps the attribute once per instance; the default of 0 would step it per
    // vertex.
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
    PrimitiveMesh mesh = PrimitiveMesh::Build(i);
    // Corners that the triangles share (same place, same normal: the smooth sides) are stored
    // once and drawn by index, so the software renderer shades each only once.
    std::vector<MeshVertex> unique;
    std::vector<GLushort> indices;
    // The comparison is exact and includes the normal, so corners at one place on different flat
    // faces stay apart: the cube's 36 corners become 24, while the plane's 600 become 121.
    std::map<std::array<float, 6>, GLushort> seen;
    for (const MeshVertex& v : mesh.vertices) {
      const std::array<float, 6> key{v.position.x, v.position.y, v.position.z,
                                     v.normal.x,   v.normal.y,   v.normal.z};
      // The size before the push is the index the new corner will get. If the key is already
      // there, try_emplace leaves its index alone.
      auto [it, fresh] = seen.try_emplace(key, static_cast<GLushort>(unique.size()));
      if (fresh) unique.push_back(v);
      indices.push_back(it->second);
    }
    s.vertexCount = static_cast<GLsizei>(indices.size());
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(MeshVertex)),
                 unique.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &s.indices);
    for (Stream& st : s.streams) {
      glGenVertexArrays(1, &st.vao);
      glGenBuffers(1, &st.buffer);
      glBindVertexArray(st.vao);
      // Needed again for each stream, since BindInstanceLayout leaves the instance buffer bound
      // and glVertexAttribPointer takes whichever buffer is bound.
      glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
      glEnableVertexAttribArray(kPosition);
      glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            Offset(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(kNormal);
      glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            Offset(offsetof(MeshVertex, normal)));
      BindInstanceLayout(st.buffer);
      // The index buffer binding is part of the vertex array's state, so every stream binds it,
      // but the data behind it is shared and uploaded just once, with the first stream.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
      if (&st == &s.streams.front()) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
      }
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
    glDeleteBuffers(1, &s.indices);
  }
}

// With `upload` false only the list's size is checked, not its contents, so the caller must pass
// the instances uploaded last for this stream and shape.
void MeshCache::Draw(int stream, int shape, const std::vector<MeshInstance>& instances, bool upload,
                     std::size_t count) {
  if (instances.empty() || shape < 0 || shape >= kPrimitiveCount || stream < 0 ||
      stream >= kStreamCount) {
    return;
  }
  Shape& s = shapes_[static_cast<std::size_t>(shape)];
  Stream& st = s.streams[static_cast<std::size_t>(stream)];
  const auto drawn = static_cast<GLsizei>(std::min(count, instances.size()));
  // Capacity starts at 0, so a first call uploads even when told not to.
  if (!upload && instances.size() <= st.capacity) {
    if (drawn == 0) return;
    glBindVertexArray(st.vao);
    glDrawElementsInstanced(GL_TRIANGLES, s.vertexCount, GL_UNSIGNED_SHORT, nullptr, drawn);
    ++drawCalls_;
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, st.buffer);
  const std::size_t bytes = instances.size() * sizeof(MeshInstance);
  if (instances.size() > st.capacity) {
    // For example, 100 instances reserve 166, and later lists of up to 166 need no new storage.
    st.capacity = instances.size() + instances.size() / 2 + 16;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(st.capacity * sizeof(MeshInstance)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  // The whole list goes up even when `count` is smaller, so a later call without upload may draw
  // more of it. A count of 0 just fills the buffer.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
  if (drawn == 0) return;
  glBindVertexArray(st.vao);
  glDrawElementsInstanced(GL_TRIANGLES, s.vertexCount, GL_UNSIGNED_SHORT, nullptr, drawn);
  ++drawCalls_;
}

}  // namespace app
