// Framebuffer set-up, read-back and PNG writing (stb_image_write from Debian's libstb).
#include "app/RenderTarget.h"

#include <stb_image_write.h>

#include <stdexcept>
#include <string>

namespace app {

RenderTarget::RenderTarget(int width, int height, Depth depth) : width_(width), height_(height) {
  // Made without disturbing what is being drawn into.
  GLint previous = 0;
  // Asked before fbo_ is bound below, so that the caller's framebuffer can be put back.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &fbo_);
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  // An unsized format with blue-first data: the driver keeps it as BGRA bytes (a sized RGBA8
  // would be kept red-first, which its fast paths do not read).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  // Without depth, depth_ stays 0, which the clean-up here and in the destructor tests.
  if (depth == Depth::With) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  // The check looks at the bound framebuffer, so it has to come before the previous one is
  // restored.
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // A constructor that throws gets no destructor call, so the GL objects are released by hand
  // first.
  if (!complete) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    throw std::runtime_error("the driver cannot draw a " + std::to_string(width) + "x" +
                             std::to_string(height) + " picture");
  }
}

// The GL context must still be current when the target is destroyed.
RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// The viewport is left as it was; a caller drawing at another size sets it to match.
void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void RenderTarget::BindWindow() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves this target bound for reading and the pack alignment at 1; the framebuffer being drawn
// into stays bound.
std::vector<unsigned char> RenderTarget::ReadRgb() const {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // Rows are then packed with no padding, as the arithmetic below assumes. An alignment of 8 would
  // pad a row 3 pixels wide from 12 bytes to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows run from the bottom up; files want them from the top down.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width_) * height_ * 3);
  for (int y = 0; y < height_; ++y) {
    // With a height of 4, output row 0 comes from GL's row 3 and row 3 from row 0. The cast comes
    // first so the product is not computed in int.
    const unsigned char* src = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * width_ * 4;
    unsigned char* dst = rgb.data() + static_cast<std::size_t>(y) * width_ * 3;
    for (int x = 0; x < width_; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  return rgb;
}

void RenderTarget::WritePng(const std::filesystem::path& file) const {
  std::vector<unsigned char> rgb = ReadRgb();
  // The last argument is the bytes from one row to the next: three per pixel, without padding. stb
  // returns 0 on failure, for instance when the folder does not exist.
  if (!stbi_write_png(file.string().c_str(), width_, height_, 3, rgb.data(), width_ * 3)) {
    throw std::runtime_error("cannot write the picture to " + file.string());
  }
}

}  // namespace app
