#include "game/level/WaterSurface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/RenderMesh.h"
#include "game/player/PlayerControl.h"

namespace voxelle {

namespace {
constexpr int kSplit = 2;                      // quads per cell side
constexpr int kSide = kSplit + 1;              // vertices per cell side
constexpr float kRippleSeconds = 2.2f;
}  // namespace

std::shared_ptr<RenderMesh> WaterSurface::BuildMesh(const std::vector<Vec3>& cells) {
  auto mesh = std::make_shared<RenderMesh>("Water");
  std::vector<Vec3> v;
  std::vector<std::uint32_t> tris;
  // Neighbouring cells share the corners of their common edge (the same
  // point, so the same wave and light): each is shaped and sent to the GPU
  // once a frame instead of once for every cell that has it.
  std::map<std::tuple<float, float, float>, std::uint32_t> corners;
  auto corner = [&](Vec3 p) {
    const auto [at, added] = corners.try_emplace({p.x, p.y, p.z}, std::uint32_t(v.size()));
    if (added) v.push_back(p);
    return at->second;
  };
  for (const Vec3& c : cells) {
    std::uint32_t grid[kSide][kSide];
    for (int j = 0; j < kSide; ++j)
      for (int i = 0; i < kSide; ++i)
        grid[j][i] = corner({c.x - 0.5f + float(i) / kSplit, c.y + 0.5f, c.z - 0.5f + float(j) / kSplit});
    for (int j = 0; j < kSplit; ++j)
      for (int i = 0; i < kSplit; ++i) {
        const std::uint32_t a = grid[j][i], b = grid[j][i + 1], d = grid[j + 1][i], e = grid[j + 1][i + 1];
        // Clockwise seen from above (the faces the camera meets).
        tris.insert(tris.end(), {a, d, e, a, e, b});
      }
  }
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(std::move(tris));
  return mesh;
}

void WaterSurface::Prepare() {
  auto* filter = GetComponent<MeshFilter>();
  if (filter == nullptr) return;
  if (!filter->mesh || filter->mesh->vertices().empty()) filter->mesh = BuildMesh(cells);
  auto rest = std::make_shared<std::vector<Vec3>>(filter->mesh->vertices());
  for (Vec3& p : *rest) p.y -= drop;
  rest_ = std::move(rest);
  // A mesh of its own: the one it was given may be another sheet's.
  auto still = std::make_shared<RenderMesh>(*filter->mesh);
  ShapeInto(*still, 0);
  filter->mesh = still;
}

void WaterSurface::Awake() {
  auto* filter = GetComponent<MeshFilter>();
  if (filter == nullptr) return;
  if (!rest_) Prepare();
  mesh_ = filter->mesh;
  ownMesh_ = false;
}

float WaterSurface::Height(float x, float z, float t) const {
  float h = waveHeight * (std::sin(t * 1.7f + x * 1.3f + z * 0.7f) + 0.6f * std::sin(t * 2.3f - x * 0.6f + z * 1.9f));
  for (const Ring& r : ripples_) {
    const float age = t - r.born, d = std::hypot(x - r.x, z - r.z);
    const float front = age * 2.2f;
    if (age < 0 || d > front + 0.3f) continue;
    // A ring that spreads and fades: tall at the splash, calm within three cells.
    h += 0.12f * std::exp(-age * 1.8f) * std::exp(-d * 0.6f) * std::cos((d - front) * 7.f);
  }
  return h;
}

void WaterSurface::Ripple(Vec3 at) { ripples_.push_back({at.x, at.z, float(GameTime().time)}); }

void WaterSurface::Update() {
  // Reshaping the sheet is nearly all of a search's frame on a water level.
  if (!mesh_ || !Runtime::Current().seen()) return;
  const float t = float(GameTime().time);
  ripples_.erase(std::remove_if(ripples_.begin(), ripples_.end(), [t](const Ring& r) { return t - r.born > kRippleSeconds; }),
                 ripples_.end());
  WatchTheCube();
  Shape(t);
}

void WaterSurface::WatchTheCube() {
  const PlayerControl* cube = PlayerControl::Instance;
  if (cube == nullptr) return;
  const Vec3 p = transform().InverseTransformPoint(cube->transform().position());
  bool over = false;
  float top = 0;
  for (const Vec3& c : cells)
    if (std::fabs(p.x - c.x) <= 0.5f && std::fabs(p.z - c.z) <= 0.5f) {
      over = true;
      top = c.y + 0.5f - drop;
    }
  const bool in = over && p.y < top + 0.5f;
  if (in && !cubeIn_) Ripple(p);
  cubeIn_ = in;
}

void WaterSurface::Shape(float t) {
  // Each level's sheet moves on its own: the first move takes a copy.
  if (!ownMesh_) {
    mesh_ = std::make_shared<RenderMesh>(*mesh_);
    ownMesh_ = true;
    if (auto* filter = GetComponent<MeshFilter>()) filter->mesh = mesh_;
  }
  ShapeInto(*mesh_, t);
}

void WaterSurface::ShapeInto(RenderMesh& mesh, float t) const {
  std::vector<Vec3> v = *rest_;
  std::vector<Vec3> n(v.size());
  std::vector<Rgba> c(v.size());
  constexpr float e = 0.05f;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const float h = Height(v[i].x, v[i].z, t);
    v[i].y += h;
    const float dx = (Height(v[i].x + e, v[i].z, t) - h) / e, dz = (Height(v[i].x, v[i].z + e, t) - h) / e;
    n[i] = Vec3{-dx, 1, -dz}.Normalized();
    // Crests catch the light: a touch paler and more opaque.
    const float k = std::clamp(h / (waveHeight * 3.f), -1.f, 1.f);
    c[i] = Rgba(colour.r + (1 - colour.r) * 0.25f * k, colour.g + (1 - colour.g) * 0.25f * k,
                colour.b + (1 - colour.b) * 0.2f * k, std::clamp(colour.a + 0.08f * k, 0.f, 1.f));
  }
  mesh.SetVertices(std::move(v));
  mesh.SetNormals(std::move(n));
  mesh.SetColors(std::move(c));
}

}  // namespace voxelle
