#include "engine/view/LineRenderer.h"

#include "engine/core/Transform.h"

namespace voxelle {

LineRenderer::LineRenderer() {
  SetSharedMaterial(std::make_shared<Material>(ShaderKind::Sprite, "Default-Line"));
  castShadows = false;
  receiveShadows = false;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  for (const Vec3& p : positions) out.push_back(transform().TransformPoint(p));
  return out;
}

}  // namespace voxelle
