#pragma once
#include "engine/render/Gl.h"

namespace voxelle {

// A colour texture with a depth buffer, the size of the screen: the scene
// is drawn here first when a screen effect needs to read it back.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  void Bind(int width, int height);
  GLuint colorTexture() const { return color_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace voxelle
