#pragma once
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/widgets/UiDrawList.h"

namespace voxelle {

class Texture2D;

// Draws the interface over the 3D picture: every canvas, then this frame's
// immediate-mode labels, as batched screen-space triangles. A frame stage
// that draws in EndFrame, after the GUI pass; it must come before the
// renderer that serves screen captures, so captures include the interface.
// Loads the system's TrueType font, which the application puts in the
// runtime's table of services. A GL context must be current for its whole life.
class UiRenderer : public FrameStage {
 public:
  explicit UiRenderer(GlFlavour flavour);
  ~UiRenderer() override;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void EndFrame() override;
  // Draws the current runtime's interface now.
  void Draw();
  const UiDrawList& lastDrawList() const { return list_; }
  // Null when no TrueType font was found (the stand-in metrics are used).
  TrueTypeFont* font() const { return font_.get(); }

 private:
  std::string error_;
  ShaderProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  GpuResources textures_;
  std::shared_ptr<Texture2D> white_;
  std::unique_ptr<TrueTypeFont> font_;
  UiDrawList list_;
};

}  // namespace voxelle
