#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// Column-major 4×4 matrix, laid out the way GL uniforms expect.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 t);
  static Mat4 Scale(Vec3 s);
  static Mat4 Rotation(Quat q);
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // GL clip space: depth -1 at the near plane, +1 at the far plane.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;  // with the perspective divide
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
};

}  // namespace voxelle
