// Shader compiling and linking with readable errors.
#include "app/GlProgram.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace app {
namespace {

// Builds GL shader programs and turns compile and link failures into exceptions that carry the
// driver's log. The constructor compiles both stages through Compile, links them and keeps only
// the program's id. An id of 0 means that the object owns nothing, which is how moved-from and
// default objects avoid deleting a program. A GL context must be current for building and for
// deleting.
constexpr const char* kHeader = "#version 330 core\n";

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
  // The version line must come first in GLSL, so the body must not bring its own. The copy also
  // supplies the terminating zero that glShaderSource relies on when given no length.
  std::string source = std::string(kHeader) + std::string(body);
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so an empty log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error(std::string(name) +
                             (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader: " + log.data());
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource,
                     std::string_view fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // GL only marks attached shaders for deletion; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
    glGetProgramInfoLog(id_, len, nullptr, log.data());
    // The destructor does not run after a throw here, so the program is deleted by hand.
    glDeleteProgram(id_);
    id_ = 0;
    throw std::runtime_error(std::string(name) + " shader program: " + log.data());
  }
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this test, self-assignment would delete the program and then keep its dead id.
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace app
