#pragma once
#include "engine/math/Vec2.h"

namespace voxelle {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Interface
// rectangles use it to go from their own space to screen pixels.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Columns: where the unit x and y axes land.
  static constexpr Affine2 FromAxes(Vec2 x, Vec2 y, Vec2 origin) { return {x.x, x.y, y.x, y.y, origin.x, origin.y}; }

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr float Determinant() const { return a * d - b * c; }
  // This map applied after `inner`.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  // False for a flattened map (a zero scale), which has no inverse.
  bool Invert(Affine2& out) const {
    const float det = Determinant();
    if (det > -1e-12f && det < 1e-12f) return false;
    const float k = 1.f / det;
    out = {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    return true;
  }
};

}  // namespace voxelle
