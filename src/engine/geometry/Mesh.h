#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// Triangles in the mesh's own coordinates. A triangle's front face is the one
// from which its corners run clockwise (the platform's winding); its normal
// is Cross(b - a, c - a). Every change bumps version(), so whoever caches a
// shape built from the mesh knows when to rebuild it.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

  // A box of the given size centred on the origin: 24 corners (4 per face,
  // so each face keeps its own normal) and 12 triangles facing outward.
  static std::shared_ptr<Mesh> MakeBox(Vec3 size = Vec3::One());

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  std::size_t triangleCount() const { return triangles_.size() / 3; }

  // Setting the vertices recomputes the bounds.
  void SetVertices(std::vector<Vec3> v);
  // Triangles with an index past the vertex list are dropped whole.
  void SetTriangles(std::vector<std::uint32_t> t);
  void SetNormals(std::vector<Vec3> n);
  void SetUV(std::vector<Vec2> uv);
  void Clear();

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b);
  void RecalculateBounds();

  // True when the triangles close up exactly the box of the bounds: every
  // corner of the bounds is a vertex, every vertex is such a corner and there
  // are the 12 triangles of a box. Colliders then treat the mesh as that
  // solid box.
  bool IsBox() const;

  unsigned long long version() const { return version_; }

 private:
  void Changed();

  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<std::uint32_t> triangles_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  Bounds bounds_;
  unsigned long long version_ = 1;
  mutable unsigned long long boxCheckedAt_ = 0;
  mutable bool isBox_ = false;
};

}  // namespace voxelle
