#include "engine/view/SpriteRenderer.h"

namespace voxelle {

SpriteRenderer::SpriteRenderer() {
  SetSharedMaterial(std::make_shared<Material>(ShaderKind::Sprite, "Sprites-Default"));
  castShadows = false;
  receiveShadows = false;
}

}  // namespace voxelle
