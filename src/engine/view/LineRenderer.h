#pragma once
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"
#include "engine/view/Renderer.h"

namespace voxelle {

// A ribbon through a list of points that always faces the camera.
class LineRenderer : public Renderer {
  VOXELLE_COMPONENT(LineRenderer)
 public:
  LineRenderer();

  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: points are in the object's own space
  float widthMultiplier = 1.f;
  Rgba startColor = Rgba::White();
  Rgba endColor = Rgba::White();

  void SetColor(Rgba c) { startColor = endColor = c; }
  // The points in world space, whatever useWorldSpace says.
  std::vector<Vec3> WorldPositions() const;
};

}  // namespace voxelle
