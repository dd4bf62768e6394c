#pragma once
#include "engine/render/Gl.h"

namespace voxelle {

// A texture holding a copy of what the window shows, for a screen effect
// to read back. The scene is drawn into the window as on any frame and
// copied here: drawn into a target of its own, whose formats differ from
// the window's, every program of the scene would be compiled again by a
// software rasterizer on the effect's first use (a third of a second).
class ScreenCopy {
 public:
  ScreenCopy() = default;
  ~ScreenCopy();
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;

  // Copies the lower-left width x height of the bound framebuffer.
  void Take(int width, int height);
  GLuint texture() const { return texture_; }

 private:
  GLuint texture_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace voxelle
