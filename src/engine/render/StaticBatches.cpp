#include "engine/render/StaticBatches.h"

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/view/BlockChunkMesher.h"
#include "engine/view/Mat4.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/WorldBounds.h"

namespace voxelle {

namespace {
unsigned long long Mix(unsigned long long h, unsigned long long v) {
  return (h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2))) * 0x100000001B3ull;
}
unsigned long long Bits(float f) {
  unsigned u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
unsigned long long Signature(const std::vector<MeshRenderer*>& renderers) {
  unsigned long long h = renderers.size();
  for (const MeshRenderer* r : renderers) {
    const Material& m = *r->sharedMaterial();
    const Rgba c = m.color();
    const RenderMesh* mesh = r->GetComponent<MeshFilter>()->mesh.get();
    h = Mix(h, reinterpret_cast<std::uintptr_t>(r));
    h = Mix(h, reinterpret_cast<std::uintptr_t>(mesh));
    h = Mix(h, mesh->revision());
    h = Mix(h, r->transform().changeStamp());
    h = Mix(h, static_cast<unsigned long long>(m.kind()) * 4u + (r->castShadows ? 1u : 0u) + (r->receiveShadows ? 2u : 0u));
    h = Mix(h, reinterpret_cast<std::uintptr_t>(m.mainTexture.get()));
    h = Mix(h, Bits(c.r) ^ (Bits(c.g) << 20) ^ (Bits(c.b) << 40) ^ (Bits(c.a) << 10));
  }
  return h;
}
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool Whole(float v) { return Near(v, std::round(v)); }
// Along a world axis, up to sign: a block turned by quarter turns about up looks the same.
bool AxisAligned(Vec3 v) {
  const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  return (Near(ax, 1) && ay < 1e-3f && az < 1e-3f) || (Near(az, 1) && ax < 1e-3f && ay < 1e-3f);
}
Rgba Tinted(Rgba a, Rgba t) { return {a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a}; }
void Grow(Vec3& lo, Vec3& hi, bool& has, const WorldBounds& b) {
  lo = has ? Vec3::Min(lo, b.min) : b.min;
  hi = has ? Vec3::Max(hi, b.max) : b.max;
  has = true;
}
}  // namespace

StaticBatches::StaticBatches() : noise_(BlockChunkMesher::NoiseTexture()) {}
StaticBatches::~StaticBatches() = default;

bool StaticBatches::Mergeable(const MeshRenderer& r) {
  const Material& m = *r.sharedMaterial();
  if (m.kind() != ShaderKind::Lit || m.mainTexture) return false;
  if (!r.GetComponent<MeshFilter>()->mesh->blockSkin()) return false;
  const Transform& t = r.transform();
  const Vec3 p = t.position(), s = t.lossyScale(), up = t.up();
  return Whole(p.x) && Whole(p.y) && Whole(p.z) && Near(s.x, 1) && Near(s.y, 1) && Near(s.z, 1) && Near(up.y, 1) &&
         AxisAligned(t.right());
}

void StaticBatches::Update(const std::vector<MeshRenderer*>& renderers) {
  std::vector<MeshRenderer*> blocks, others;
  for (MeshRenderer* r : renderers) (Mergeable(*r) ? blocks : others).push_back(r);
  bool changed = false;
  const unsigned long long hb = Signature(blocks), ho = Signature(others);
  if (!merged_.built || hb != merged_.signature) {
    merged_.signature = hb;
    MergeBlocks(blocks);
    changed = true;
  }
  if (!instanced_.built || ho != instanced_.signature) {
    instanced_.signature = ho;
    Instance(others);
    changed = true;
  }
  if (changed) Combine();
}

void StaticBatches::MergeBlocks(const std::vector<MeshRenderer*>& blocks) {
  merged_.built = true;
  merged_.batches.clear();
  merged_.hasBounds = false;
  std::vector<BlockChunkMesher::Cell> cells;
  cells.reserve(blocks.size());
  for (const MeshRenderer* r : blocks) {
    const BlockSkin& skin = *r->GetComponent<MeshFilter>()->mesh->blockSkin();
    const Rgba tint = r->sharedMaterial()->color();
    const Vec3 p = r->transform().position();
    BlockChunkMesher::Cell c;
    c.x = int(std::lround(p.x)), c.y = int(std::lround(p.y)), c.z = int(std::lround(p.z));
    c.skin = {Tinted(skin.top, tint), Tinted(skin.sideHigh, tint), Tinted(skin.sideLow, tint), Tinted(skin.bottom, tint)};
    c.castShadows = r->castShadows;
    c.receiveShadows = r->receiveShadows;
    cells.push_back(c);
  }
  mergedBlocks_ = int(cells.size());
  const std::vector<GpuInstance> identity{GpuInstance{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 1, 1, 1}}};
  for (auto& chunk : BlockChunkMesher::Build(cells)) {
    Batch b;
    b.mesh = chunk.mesh;
    b.kind = ShaderKind::Lit;
    b.texture = noise_;
    b.castShadows = chunk.castShadows;
    b.receiveShadows = chunk.receiveShadows;
    b.gpu = std::make_shared<GpuMesh>();
    b.gpu->Upload(*chunk.mesh);
    b.gpu->SetInstances(identity);
    if (chunk.castShadows) Grow(merged_.boundsMin, merged_.boundsMax, merged_.hasBounds, {chunk.mesh->boundsMin(), chunk.mesh->boundsMax()});
    merged_.batches.push_back(std::move(b));
  }
}

void StaticBatches::Instance(const std::vector<MeshRenderer*>& renderers) {
  instanced_.built = true;
  instanced_.hasBounds = false;
  using Key = std::tuple<const RenderMesh*, ShaderKind, const Texture2D*, bool, bool>;
  std::map<Key, std::size_t> index;
  std::vector<std::vector<GpuInstance>> instances;
  std::vector<Batch> next;
  for (MeshRenderer* r : renderers) {
    const Material& m = *r->sharedMaterial();
    const auto& mesh = r->GetComponent<MeshFilter>()->mesh;
    const Key key{mesh.get(), m.kind(), m.mainTexture.get(), r->castShadows, r->receiveShadows};
    auto [it, fresh] = index.emplace(key, next.size());
    if (fresh) {
      Batch b;
      b.mesh = mesh;
      b.kind = m.kind();
      b.texture = m.mainTexture;
      b.castShadows = r->castShadows;
      b.receiveShadows = r->receiveShadows;
      next.push_back(std::move(b));
      instances.emplace_back();
    }
    const Transform& t = r->transform();
    const Mat4 model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    GpuInstance inst{};
    std::memcpy(inst.model, model.m, sizeof inst.model);
    const Rgba c = m.color();
    inst.tint[0] = c.r, inst.tint[1] = c.g, inst.tint[2] = c.b, inst.tint[3] = c.a;
    instances[it->second].push_back(inst);
    if (r->castShadows) Grow(instanced_.boundsMin, instanced_.boundsMax, instanced_.hasBounds, WorldBounds::Of(*mesh, model));
  }
  for (std::size_t i = 0; i < next.size(); ++i) {
    next[i].gpu = std::make_shared<GpuMesh>();
    next[i].gpu->Upload(*next[i].mesh);
    next[i].gpu->SetInstances(instances[i]);
  }
  instanced_.batches = std::move(next);
}

void StaticBatches::Combine() {
  ++rebuilds_;
  batches_.clear();
  hasBounds_ = false;
  for (const Part* p : {&merged_, &instanced_}) {
    for (const Batch& b : p->batches) batches_.push_back(Batch{b.mesh, b.kind, b.texture, b.castShadows, b.receiveShadows, b.gpu});
    if (p->hasBounds) Grow(boundsMin_, boundsMax_, hasBounds_, {p->boundsMin, p->boundsMax});
  }
  chunkCount_ = merged_.batches.size();
}

}  // namespace voxelle
