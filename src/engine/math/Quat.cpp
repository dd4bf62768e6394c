#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace voxelle {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0) return Identity();
  const float half = degrees * Mathf::kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::Normalized() const {
  const float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

bool Quat::operator==(Quat o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }

namespace {
Quat FromBasis(Vec3 right, Vec3 up, Vec3 fwd) {
  // Columns of the rotation matrix are the rotated axes.
  const float m00 = right.x, m01 = up.x, m02 = fwd.x;
  const float m10 = right.y, m11 = up.y, m12 = fwd.y;
  const float m20 = right.z, m21 = up.z, m22 = fwd.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}
}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0) r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3::Up() : Vec3::Forward(), f).Normalized();
  const Vec3 u = Vec3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.Normalized(), b = to.Normalized();
  const float d = Vec3::Dot(a, b);
  if (d > 1.f - 1e-6f) return Identity();
  if (d < -1.f + 1e-6f) {
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.f, axis);
  }
  const Vec3 c = Vec3::Cross(a, b);
  return Quat{c.x, c.y, c.z, 1.f + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(d);
  const float sa = std::sin((1 - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quat::Angle(Quat a, Quat b) {
  const float d = std::min(std::fabs(Dot(a, b)), 1.f);
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0) return to;
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
  // Rotation matrix R = Ry * Rx * Rz; read the angles back from its entries.
  const Quat q = Normalized();
  const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float m02 = 2 * (q.x * q.z + q.w * q.y);
  const float m10 = 2 * (q.x * q.y + q.w * q.z);
  const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  const float m12 = 2 * (q.y * q.z - q.w * q.x);
  const float m20 = 2 * (q.x * q.z - q.w * q.y);
  const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  const float sx = std::clamp(-m12, -1.f, 1.f);
  float ex, ey, ez;
  ex = std::asin(sx);
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  auto wrap = [](float rad) { return Mathf::Repeat(rad * Mathf::kRad2Deg, 360.f); };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace voxelle
