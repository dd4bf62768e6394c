#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/widgets/Rect.h"
#include "engine/widgets/UiImage.h"

namespace voxelle {

// The visible part of an image in its own space, as triangles (three
// points each): the whole rectangle, or what its fill leaves showing.
class ImageMesh {
 public:
  static std::vector<Vec2> Triangles(const Rect& rect, UiImage::FillMethod method, float fillAmount, int fillOrigin,
                                     bool clockwise);
  // Picture coordinates of a point of the rectangle.
  static Vec2 Uv(const Rect& rect, Vec2 p);
};

}  // namespace voxelle
