// A linked GL shader program from a vertex and a fragment source. The sources are written in
// the part of GLSL that OpenGL ES 3.0 shares with desktop OpenGL 3.3; only the first line (the
// version, and the default precision that ES wants) differs, and it is added here. That keeps a
// later WebGL 2 build down to changing this one header line.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace app {

class GlProgram {
 public:
  GlProgram() = default;
  // Throws std::runtime_error with the driver's log when a stage does not compile or link.
  GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  void Use() const { glUseProgram(id_); }
  // -1 for a uniform the driver optimised away; GL ignores writes to -1.
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace app
