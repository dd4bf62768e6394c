#pragma once
#include "engine/view/Renderer.h"

namespace voxelle {

// Draws the object's MeshFilter mesh. Static renderers (level blocks) are
// batched and drawn instanced; the rest are drawn one by one each frame.
class MeshRenderer : public Renderer {
  VOXELLE_COMPONENT(MeshRenderer)
 public:
  bool isStatic = false;
};

}  // namespace voxelle
