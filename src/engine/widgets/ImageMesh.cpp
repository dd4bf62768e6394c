#include "engine/widgets/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voxelle {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

void Quad(std::vector<Vec2>& out, Vec2 lo, Vec2 hi) {
  out.insert(out.end(), {lo, {lo.x, hi.y}, hi, lo, hi, {hi.x, lo.y}});
}

// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float degrees) {
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  float t = 1e30f;
  if (std::fabs(c) > 1e-6f) t = std::min(t, hw / std::fabs(c));
  if (std::fabs(s) > 1e-6f) t = std::min(t, hh / std::fabs(s));
  return r.center() + Vec2(c, s) * t;
}

void Radial(std::vector<Vec2>& out, const Rect& r, float fill, int origin, bool clockwise) {
  static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kOriginAngle[std::clamp(origin, 0, 3)];
  const float sweep = fill * 360.f;
  const float dir = clockwise ? -1.f : 1.f;
  // The boundary: the start edge point, every corner inside the sweep, the end point.
  std::vector<std::pair<float, Vec2>> rim = {{0.f, EdgePoint(r, start)}};
  const Vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  for (Vec2 k : corners) {
    const Vec2 d = k - r.center();
    const float a = std::atan2(d.y, d.x) / kDegToRad;
    float along = std::fmod((a - start) * dir, 360.f);
    if (along < 0) along += 360.f;
    if (along > 0 && along < sweep) rim.push_back({along, k});
  }
  std::sort(rim.begin() + 1, rim.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  rim.push_back({sweep, EdgePoint(r, start + dir * sweep)});
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {r.center(), rim[i].second, rim[i + 1].second});
}

}  // namespace

Vec2 ImageMesh::Uv(const Rect& rect, Vec2 p) {
  const float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
  const float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
  return {u, 1 - v};
}

std::vector<Vec2> ImageMesh::Triangles(const Rect& rect, UiImage::FillMethod method, float fillAmount, int fillOrigin,
                                       bool clockwise) {
  std::vector<Vec2> out;
  const float fill = method == UiImage::FillMethod::None ? 1.f : std::clamp(fillAmount, 0.f, 1.f);
  if (fill <= 0 || rect.width <= 0 || rect.height <= 0) return out;
  Vec2 lo = rect.min(), hi = rect.max();
  switch (method) {
    case UiImage::FillMethod::None: Quad(out, lo, hi); break;
    case UiImage::FillMethod::Horizontal:
      if (fillOrigin == 1) lo.x = hi.x - rect.width * fill;
      else hi.x = lo.x + rect.width * fill;
      Quad(out, lo, hi);
      break;
    case UiImage::FillMethod::Vertical:
      if (fillOrigin == 1) lo.y = hi.y - rect.height * fill;
      else hi.y = lo.y + rect.height * fill;
      Quad(out, lo, hi);
      break;
    case UiImage::FillMethod::Radial360:
      if (fill >= 1) Quad(out, lo, hi);
      else Radial(out, rect, fill, fillOrigin, clockwise);
      break;
  }
  return out;
}

}  // namespace voxelle
