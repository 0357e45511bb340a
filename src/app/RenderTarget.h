// An off-screen framebuffer of a chosen size: for screenshots and the frame bench (what is drawn
// there does not depend on the window's size or on whether it is shown), and for the 3D scene,
// which is drawn at fewer pixels than the screen and then stretched over it.
//
// The colour is a texture in the driver's blue-first byte order, which is what the software
// renderer's fast path for plain textured rectangles reads: stretching it over the screen then
// costs about as much as a clear.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <vector>

namespace app {

class RenderTarget {
 public:
  enum class Depth { With, Without };
  // Needs a current GL context; throws std::runtime_error when the driver refuses the size.
  RenderTarget(int width, int height, Depth depth = Depth::With);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  void Bind() const;
  static void BindWindow();
  int width() const { return width_; }
  int height() const { return height_; }
  // The colour, to be sampled once the drawing into it is done.
  GLuint texture() const { return color_; }

  // The pixels as RGB rows from the top down (the way image files keep them).
  std::vector<unsigned char> ReadRgb() const;
  // Writes a PNG; throws std::runtime_error naming the file when it cannot be written.
  void WritePng(const std::filesystem::path& file) const;

 private:
  int width_, height_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace app
