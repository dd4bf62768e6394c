#pragma once
#include <memory>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"

namespace voxelle {

class Texture2D;

// One corner of an interface triangle: screen pixels (origin bottom-left),
// picture coordinates ((0,0) the picture's top-left), colour.
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Rgba color;
};

// Consecutive triangles that share one picture (null: plain colour).
struct UiBatch {
  std::shared_ptr<Texture2D> texture;
  std::vector<UiVertex> vertices;  // three per triangle
};

}  // namespace voxelle
