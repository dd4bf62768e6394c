#include "engine/geometry/ConvexSweep.h"

#include <algorithm>
#include <cmath>

namespace voxelle {

namespace {

struct Interval {
  float lo, hi;
};

Interval Project(std::span<const Vec3> corners, Vec3 axis) {
  Interval r{INFINITY, -INFINITY};
  for (const Vec3& c : corners) {
    const float d = Vec3::Dot(c, axis);
    r.lo = std::min(r.lo, d);
    r.hi = std::max(r.hi, d);
  }
  return r;
}

// Narrows [tFirst, tLast] to the times at which the pieces overlap along
// `axis`; false once the window is empty.
bool NarrowOnAxis(const ConvexPiece& a, Vec3 motion, const ConvexPiece& b, Vec3 axis, float slop, float& tFirst,
                  float& tLast) {
  const float len2 = axis.SqrMagnitude();
  if (len2 < 1e-12f) return true;  // parallel edges give no axis
  axis = axis / std::sqrt(len2);
  const Interval ia = Project(a.corners, axis), ib = Project(b.corners, axis);
  const float v = Vec3::Dot(motion, axis);
  // Overlap needs ia.hi + v·t − ib.lo > slop and ib.hi − (ia.lo + v·t) > slop.
  const float lo = ib.lo - ia.hi + slop;
  const float hi = ib.hi - ia.lo - slop;
  if (std::fabs(v) < 1e-9f) return lo < 0.f && 0.f < hi;
  float t0 = lo / v, t1 = hi / v;
  if (t0 > t1) std::swap(t0, t1);
  tFirst = std::max(tFirst, t0);
  tLast = std::min(tLast, t1);
  return tFirst < tLast;
}

}  // namespace

bool SweptOverlap(const ConvexPiece& a, Vec3 motion, const ConvexPiece& b, float slop) {
  float tFirst = 0.f, tLast = 1.f;
  const bool moving = motion.SqrMagnitude() > 1e-18f;
  auto test = [&](Vec3 axis) { return NarrowOnAxis(a, motion, b, axis, slop, tFirst, tLast); };
  for (const Vec3& n : a.faceNormals)
    if (!test(n)) return false;
  for (const Vec3& n : b.faceNormals)
    if (!test(n)) return false;
  for (const Vec3& ea : a.edgeDirections)
    for (const Vec3& eb : b.edgeDirections)
      if (!test(Vec3::Cross(ea, eb))) return false;
  if (moving) {
    for (const Vec3& e : a.edgeDirections)
      if (!test(Vec3::Cross(motion, e))) return false;
    for (const Vec3& e : b.edgeDirections)
      if (!test(Vec3::Cross(motion, e))) return false;
  }
  return true;
}

}  // namespace voxelle
