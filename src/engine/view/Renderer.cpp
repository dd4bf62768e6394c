#include "engine/view/Renderer.h"

#include "engine/core/SceneObject.h"

namespace voxelle {

Material& Renderer::material() {
  if (!ownsInstance_) {
    auto copy = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    copy->SetName(copy->name() + " (Instance)");
    material_ = std::move(copy);
    ownsInstance_ = true;
  }
  return *material_;
}

bool Renderer::isVisible() const { return enabled && material_ && gameObject().activeInHierarchy(); }

}  // namespace voxelle
