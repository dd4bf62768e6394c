#include "engine/render/SurfaceVariant.h"

namespace voxelle::SurfaceVariant {

namespace {

// Which kinds are lit; everything else takes its colour as it comes.
struct KindRule {
  ShaderKind kind;
  bool lit;
};
constexpr KindRule kKinds[] = {
    {ShaderKind::Lit, true},       {ShaderKind::Unlit, false}, {ShaderKind::Transparent, true},
    {ShaderKind::Additive, false}, {ShaderKind::Sprite, false}, {ShaderKind::Sky, false},
};

bool Lit(ShaderKind k) {
  for (const KindRule& r : kKinds)
    if (r.kind == k) return r.lit;
  return true;
}

}  // namespace

unsigned Features(const SurfaceDraw& d) {
  using namespace SurfaceFeature;
  unsigned f = 0;
  const bool lit = Lit(d.kind);
  if (lit) f |= kLit;
  if (d.textured) f |= kTextured;
  if (d.disc) f |= kDisc;
  // A solid surface whose every input is at full alpha can never reach
  // the cut-off, and without a discard the rasterizer tests depth before
  // shading. A blended draw writes no depth, so a pixel of no alpha shows
  // nothing whether it is dropped or blended: it keeps the early depth test
  // too (the water behind the blocks is then never shaded).
  if (!d.blended && (d.seeThroughInput || d.disc)) f |= kCutout;
  if (lit && d.receiveShadows && d.shadows == ShadowTaps::Hard) f |= kShadowHard;
  if (lit && d.receiveShadows && d.shadows == ShadowTaps::Soft) f |= kShadowSoft;
  if (lit && d.rim) f |= kRim;
  return f;
}

unsigned Switched(const SurfaceDraw& d) {
  using namespace SurfaceFeature;
  unsigned f = kCutout | kRim;
  if (d.kind == ShaderKind::Lit || d.kind == ShaderKind::Transparent) f |= kLit;
  if (d.textured) f |= kTextured;
  if (d.disc) f |= kDisc;
  if (d.receiveShadows && d.shadows == ShadowTaps::Hard) f |= kShadowHard;
  if (d.receiveShadows && d.shadows == ShadowTaps::Soft) f |= kShadowSoft;
  return f;
}

std::string Defines(unsigned features, bool switched) {
  using namespace SurfaceFeature;
  std::string s;
  const std::pair<const char*, unsigned> names[] = {{"F_LIT", kLit},           {"F_TEXTURED", kTextured},
                                                     {"F_DISC", kDisc},         {"F_CUTOUT", kCutout},
                                                     {"F_SHADOW_HARD", kShadowHard}, {"F_SHADOW_SOFT", kShadowSoft},
                                                     {"F_RIM", kRim}};
  for (const auto& [name, bit] : names) s += std::string("#define ") + name + " " + std::to_string(bit) + "\n";
  if (switched)
    s += "uniform highp int uFeatures;\n#define HAS(f) ((uFeatures & (f)) != 0)\n";
  else
    s += "#define HAS(f) ((" + std::to_string(features & kAll) + " & (f)) != 0)\n";
  return s;
}

}  // namespace voxelle::SurfaceVariant
