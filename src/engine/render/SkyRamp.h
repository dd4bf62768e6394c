#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/GpuVertex.h"

namespace voxelle {

class RenderMesh;
class Texture2D;

// A backdrop quad whose picture is one column wide (a vertical gradient),
// rebuilt as bands of vertex colours: a row of corners at each texel's
// centre, with the end texels held to the quad's edges as clamping holds
// them, less the rows that lie on the blend of their neighbours.
// Interpolating those colours is what filtering the column does, so the
// pixels are the same (within rounding), without a texture fetch for each
// of them (on a software rasterizer that fetch was half the cost of the
// sky), and a straight gradient is three bands across the view.
class SkyRamp {
 public:
  // False, leaving the outputs empty, when `quad` is not four corners with
  // the unit square's texture coordinates in two triangles, or the picture
  // is not a smooth, clamped column: those are drawn with their picture.
  static bool Build(const RenderMesh& quad, const Texture2D& picture, std::vector<GpuVertex>& vertices,
                    std::vector<std::uint32_t>& indices);
};

}  // namespace voxelle
