// Sprite drawing: atlas upload, the sprite shader, streamed vertex buffers.
#include "app/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace app {
namespace {

// Uploads the glyph atlas once, then streams sprite lists to the GPU and draws them blended. The
// constructor builds both programs, the texture and one vertex array and buffer per stream; Draw
// refills the stream's buffer and issues the calls. World lists go out as they are, while the
// other streams pass through runs_, whose reordered vertices are what gets uploaded. Construction,
// drawing and destruction all need the GL context current.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// The atlas holds coverage only: letters, the white block, the dot and the rounded box.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
  float coverage = texture(uAtlas, vUv).r;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// The solid parts: the vertex colour as it is.
constexpr const char* kSolidFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// With a buffer bound, GL takes the attribute pointer as a byte offset into it, hence the cast.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

SpriteRenderer::SpriteRenderer(const FontAtlas& atlas)
    : program_("sprite", kVertex, kFragment),
      solidProgram_("solid sprite", kVertex, kSolidFragment) {
  mvp_ = program_.Uniform("uMvp");
  atlasUniform_ = program_.Uniform("uAtlas");
  solidMvp_ = solidProgram_.Uniform("uMvp");
  // The box picture inside its corners' radius is fully covered.
  const UvRect& b = atlas.box();
  // The corner radius as a share of the picture, turned into atlas units. Cutting it from all four
  // sides leaves out the rounded corners, where coverage drops and the solid shader would paint
  // too much.
  const float cu = (b.u1 - b.u0) * FontAtlas::kBoxRadius / FontAtlas::kPictureSize;
  const float cv = (b.v1 - b.v0) * FontAtlas::kBoxRadius / FontAtlas::kPictureSize;
  solidParts_ = {atlas.white(), UvRect{b.u0 + cu, b.v0 + cv, b.u1 - cu, b.v1 - cv}};
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Texels are one byte and rows are tightly packed; GL's default alignment of 4 would expect
  // padding for widths that are not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kWidth, FontAtlas::kHeight, 0, GL_RED,
               GL_UNSIGNED_BYTE, atlas.pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  for (Buffer& b : buffers_) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    // The vertex array records the attribute setup along with the buffer bound at that moment, so
    // both are bound before the pointers are set. Draw then needs only the vertex array.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, r)));
  }
  glBindVertexArray(0);
}

SpriteRenderer::~SpriteRenderer() {
  for (Buffer& b : buffers_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
  }
  glDeleteTextures(1, &texture_);
}

engine::Matrix4 SpriteRenderer::ScreenMatrix(float width, float height) {
  // The sprites' z of 0 lies in the middle of the -1..1 depth range. With a width of 800, x = 400
  // lands at clip x 0.
  return glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f);
}

void SpriteRenderer::Draw(Stream stream, const SpriteBuffer& sprites, const engine::Matrix4& mvp) {
  if (sprites.empty()) return;
  Buffer& b = buffers_[static_cast<std::size_t>(stream)];
  // The world's sprites are depth-tested in 3D, where overlapping on the screen says nothing
  // about the order: they keep theirs, in one call.
  const bool split = stream != kWorld;
  // All screen streams share runs_, so its contents hold only for this call.
  if (split) runs_.Split(sprites.vertices(), solidParts_);
  const auto& v = split ? runs_.vertices() : sprites.vertices();
  // The array buffer binding is not part of the vertex array, so the upload needs its own bind.
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  if (v.size() > b.capacity) {
    // Growing by half and 64 more makes reallocations rare: 600 vertices reserve room for 964.
    b.capacity = v.size() + v.size() / 2 + 64;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity * sizeof(SpriteVertex)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(SpriteVertex)),
                  v.data());
  // Uniforms belong to a program, so each one needs the matrix. The solid program goes first,
  // leaving program_ in use as the code below expects.
  if (split) {
    solidProgram_.Use();
    glUniformMatrix4fv(solidMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  }
  program_.Use();
  glUniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniform1i(atlasUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(b.vao);
  if (!split) {
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++drawCalls_;
    return;
  }
  // These two flags mirror the GL state set above, so program and blending change only where a run
  // differs from the one before.
  bool textured = true;  // the program in use
  bool blending = true;
  for (const SpriteRuns::Run& run : runs_.runs()) {
    // Equal values mean the wrong program is in use: a solid run while textured, or a textured run
    // while not.
    if (run.solid == textured) {
      textured = !run.solid;
      (textured ? program_ : solidProgram_).Use();
    }
    // An opaque colour blended over what is there is that colour: the same pixels unblended.
    if (run.opaque == blending) {
      blending = !run.opaque;
      if (blending) {
        glEnable(GL_BLEND);
      } else {
        glDisable(GL_BLEND);
      }
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++drawCalls_;
  }
  // Blending is left on whatever the last run was, as in the unsplit path.
  if (!blending) glEnable(GL_BLEND);
}

}  // namespace app
