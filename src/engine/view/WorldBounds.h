#pragma once
#include "engine/math/Vec3.h"
#include "engine/view/Mat4.h"
#include "engine/view/RenderMesh.h"

namespace voxelle {

// An axis-aligned box around a mesh placed in the world.
struct WorldBounds {
  Vec3 min;
  Vec3 max;

  // The mesh's bounds must be current (RecalculateBounds).
  static WorldBounds Of(const RenderMesh& mesh, const Mat4& model) {
    const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    WorldBounds b{model.MultiplyPoint(lo), model.MultiplyPoint(lo)};
    for (int i = 1; i < 8; ++i) {
      const Vec3 p = model.MultiplyPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
      b.min = Vec3::Min(b.min, p);
      b.max = Vec3::Max(b.max, p);
    }
    return b;
  }
  void Encapsulate(const WorldBounds& o) {
    min = Vec3::Min(min, o.min);
    max = Vec3::Max(max, o.max);
  }
};

}  // namespace voxelle
