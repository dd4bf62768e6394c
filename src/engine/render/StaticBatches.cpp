#include "engine/render/StaticBatches.h"

#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/SceneObject.h"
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
}  // namespace

void StaticBatches::Update(const std::vector<MeshRenderer*>& renderers) {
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
  if (h == signature_ && rebuilds_ > 0) return;
  signature_ = h;
  Rebuild(renderers);
}

void StaticBatches::Rebuild(const std::vector<MeshRenderer*>& renderers) {
  ++rebuilds_;
  using Key = std::tuple<const RenderMesh*, ShaderKind, const Texture2D*, bool, bool>;
  std::map<Key, std::size_t> index;
  std::vector<std::vector<GpuInstance>> instances;
  std::vector<Batch> next;
  hasBounds_ = false;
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
    if (r->castShadows) {
      const WorldBounds wb = WorldBounds::Of(*mesh, model);
      boundsMin_ = hasBounds_ ? Vec3::Min(boundsMin_, wb.min) : wb.min;
      boundsMax_ = hasBounds_ ? Vec3::Max(boundsMax_, wb.max) : wb.max;
      hasBounds_ = true;
    }
  }
  for (std::size_t i = 0; i < next.size(); ++i) {
    next[i].gpu = std::make_unique<GpuMesh>();
    next[i].gpu->Upload(*next[i].mesh);
    next[i].gpu->SetInstances(instances[i]);
  }
  batches_ = std::move(next);
}

}  // namespace voxelle
