#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/view/RenderMesh.h"

namespace voxelle {

class Camera;

// A quad that fills the camera's view 100 units before its far plane,
// refitted after every frame's ticks so resizes and zooms keep it covering.
class DemoBackdrop : public Behaviour {
  VOXELLE_COMPONENT(DemoBackdrop)
 public:
  Camera* camera = nullptr;
  std::shared_ptr<RenderMesh> mesh;

  void LateUpdate() override { Fit(); }
  void Fit();
};

}  // namespace voxelle
