#pragma once
#include "engine/math/Vec3.h"

namespace voxelle {

// Unit quaternion. Rotations follow the usual formula, so a positive angle
// about +X turns +Y toward +Z. Euler angles are in degrees and are applied
// Z first, then X, then Y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // Rotation whose forward (+Z) axis is `forward` and whose up leans toward `up`.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat FromToRotation(Vec3 from, Vec3 to);
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static float Angle(Quat a, Quat b);
  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;

  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Vec3 operator*(Vec3 v) const {
    // v' = v + 2w(u×v) + 2u×(u×v), u = (x, y, z)
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // Same rotation (q and -q) counts as equal.
  bool operator==(Quat o) const;
  bool operator!=(Quat o) const { return !(*this == o); }
};

}  // namespace voxelle
