#pragma once
// What the renderer's passes share about drawing one mesh renderer.
#include "engine/core/Transform.h"
#include "engine/view/Mat4.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"

namespace voxelle::mesh_drawing {

// No tint: the material's own colour is drawn.
inline constexpr float kWhite[4] = {1, 1, 1, 1};

inline Mat4 ModelOf(const Transform& t) { return Mat4::TRS(t.position(), t.rotation(), t.lossyScale()); }

inline const RenderMesh* MeshOf(const MeshRenderer& r) { return r.GetComponent<MeshFilter>()->mesh.get(); }

}  // namespace voxelle::mesh_drawing
