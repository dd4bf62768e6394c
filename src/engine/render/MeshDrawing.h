#pragma once
// What the renderer's passes share about drawing one mesh renderer.
#include "engine/core/Transform.h"
#include "engine/view/Mat4.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/Material.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderMesh.h"

namespace voxelle::mesh_drawing {

// No tint: the material's own colour is drawn.
inline constexpr float kWhite[4] = {1, 1, 1, 1};

inline Mat4 ModelOf(const Transform& t) { return Mat4::TRS(t.position(), t.rotation(), t.lossyScale()); }

inline const RenderMesh* MeshOf(const MeshRenderer& r) { return r.GetComponent<MeshFilter>()->mesh.get(); }

// The mesh to draw: a solid voxel box as its box form (the same look at a
// sixteenth of the triangles), unless its material brings a picture of its own.
inline const std::shared_ptr<RenderMesh>& DrawnMesh(const MeshRenderer& r, bool forShadow = false) {
  const auto& mesh = r.GetComponent<MeshFilter>()->mesh;
  const BoxForm* box = mesh->boxForm();
  return box && (forShadow || !r.sharedMaterial()->mainTexture) ? box->mesh : mesh;
}

}  // namespace voxelle::mesh_drawing
