#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/view/RenderMesh.h"

namespace voxelle {

// Holds the mesh a MeshRenderer on the same object draws. Clones share it.
class MeshFilter : public Component {
  VOXELLE_COMPONENT(MeshFilter)
 public:
  std::shared_ptr<RenderMesh> mesh;
};

}  // namespace voxelle
