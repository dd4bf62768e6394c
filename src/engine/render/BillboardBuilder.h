#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"
#include "engine/render/GpuVertex.h"

namespace voxelle {

class ParticleSystem;
class SpriteRenderer;
class LineRenderer;

// Builds camera-facing geometry on the CPU each frame: particle quads,
// sprite quads and line ribbons, in world space.
class BillboardBuilder {
 public:
  BillboardBuilder(Vec3 cameraPosition, Vec3 cameraRight, Vec3 cameraUp)
      : eye_(cameraPosition), right_(cameraRight), up_(cameraUp) {}

  void AddParticles(const ParticleSystem& ps);
  void AddSprite(const SpriteRenderer& sprite);
  void AddLine(const LineRenderer& line);
  void Clear();

  const std::vector<GpuVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  bool empty() const { return indices_.empty(); }

 private:
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba ca, Rgba cb, Rgba cc, Rgba cd);

  Vec3 eye_, right_, up_;
  std::vector<GpuVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace voxelle
