#pragma once
#include <memory>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/view/Renderer.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

// A flat picture in the object's XY plane, centred on its position.
// Without a sprite it draws a tinted square.
class SpriteRenderer : public Renderer {
  VOXELLE_COMPONENT(SpriteRenderer)
 public:
  SpriteRenderer();

  std::shared_ptr<Texture2D> sprite;
  Rgba color = Rgba::White();
  Vec2 size{1, 1};  // world units before the object's scale
};

}  // namespace voxelle
