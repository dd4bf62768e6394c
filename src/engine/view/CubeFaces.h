#pragma once
#include <array>

#include "engine/math/Vec3.h"

namespace voxelle::CubeFaces {

struct Int3 {
  int x, y, z;
  Int3 operator+(Int3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Int3 operator*(int s) const { return {x * s, y * s, z * s}; }
  int Dot(Int3 o) const { return x * o.x + y * o.y + z * o.z; }
  Vec3 ToVec() const { return {float(x), float(y), float(z)}; }
};

// Each face with two in-plane axes whose cross product is the face normal,
// so corners taken (−u−v, +u−v, +u+v, −u+v) wind toward the outside.
struct Face {
  Int3 n, u, v;
};
constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
}};
constexpr std::array<std::array<int, 2>, 4> kCorners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

// How many of the three cells around a face corner, in the layer in front
// of the face, leave it open to the sky: two sides closing it count as shut.
inline int OpenCorner(bool side1, bool side2, bool corner) {
  return (side1 && side2) ? 0 : 3 - int(side1) - int(side2) - int(corner);
}

}  // namespace voxelle::CubeFaces
