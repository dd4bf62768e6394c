#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// What the renderer draws: triangles with optional normals, per-vertex
// colours and texture coordinates. Every write bumps revision(), so the GPU
// copy is refreshed only when the shape changed.
class RenderMesh {
 public:
  explicit RenderMesh(std::string name = "Mesh") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Rgba>& colors() const { return colors_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }

  void SetVertices(std::vector<Vec3> v);
  void SetNormals(std::vector<Vec3> n);
  void SetColors(std::vector<Rgba> c);
  void SetUV(std::vector<Vec2> uv);
  // Indices past the vertex list are dropped with their whole triangle.
  void SetTriangles(std::vector<std::uint32_t> t);
  void Clear();

  // Flat-ish normals from the triangles, averaged per shared vertex.
  void RecalculateNormals();
  void RecalculateBounds();
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }

  unsigned long long revision() const { return revision_; }

 private:
  void Touch() { ++revision_; }

  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Rgba> colors_;
  std::vector<Vec2> uv_;
  std::vector<std::uint32_t> triangles_;
  Vec3 boundsMin_{};
  Vec3 boundsMax_{};
  unsigned long long revision_ = 1;
};

}  // namespace voxelle
