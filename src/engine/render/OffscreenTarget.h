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

  // Makes the target that size (when it is not) and binds it.
  void Bind(int width, int height);
  // One step of making it that size, without binding it: each buffer is
  // cleared by the driver as it is made, which costs a frame time or so at
  // full screen, so they can be made on frames of their own. True once the
  // target is whole.
  bool Prepare(int width, int height);
  GLuint colorTexture() const { return color_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  // What is made at the size asked for: nothing, the colour, or both.
  int madeParts_ = 0;
};

}  // namespace voxelle
