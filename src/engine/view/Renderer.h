#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/view/Material.h"

namespace voxelle {

// Base of everything drawn: the enabled flag, the material, shadow flags.
// Objects share their template's material until a per-object property is
// written through material(), which makes this renderer its own instance.
class Renderer : public Component {
 public:
  Renderer() = default;
  // A clone starts out sharing whatever material the original draws with,
  // its instance included; its own first write makes it a new instance.
  Renderer(const Renderer& o)
      : Component(o),
        enabled(o.enabled),
        castShadows(o.castShadows),
        receiveShadows(o.receiveShadows),
        sortingOrder(o.sortingOrder),
        material_(o.material_) {}

  bool enabled = true;
  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;  // sprites and lines: higher draws later

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownsInstance_ = false;
  }
  // This renderer's own material; copied from the shared one on first use.
  Material& material();
  bool hasOwnMaterial() const { return ownsInstance_; }

  // Drawn at all: enabled, on an active object, with a material.
  bool isVisible() const;

 private:
  std::shared_ptr<Material> material_;
  bool ownsInstance_ = false;
};

}  // namespace voxelle
