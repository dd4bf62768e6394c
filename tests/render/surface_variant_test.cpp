// Which parts of the surface shader a draw gets: every part it needs, and
// none that only costs (headless, no GL).
#include <gtest/gtest.h>

#include "engine/render/SurfaceVariant.h"

using namespace voxelle;
using namespace voxelle::SurfaceFeature;

namespace {

SurfaceDraw Drawn(ShaderKind kind, bool blended) {
  SurfaceDraw d;
  d.kind = kind;
  d.blended = blended;
  return d;
}

TEST(SurfaceVariantChoice, EachDrawGetsThePartsItUsesAndNoOthers) {
  const SurfaceDraw solid = Drawn(ShaderKind::Lit, false);
  const auto with = [](SurfaceDraw d, auto change) {
    change(d);
    return d;
  };
  struct Row {
    const char* what;
    SurfaceDraw draw;
    unsigned features;
  };
  const Row rows[] = {
      {"a solid lit block, shadows off", solid, kLit},
      {"soft shadows: four taps", with(solid, [](auto& d) { d.shadows = ShadowTaps::Soft; }), kLit | kShadowSoft},
      {"hard shadows: one tap", with(solid, [](auto& d) { d.shadows = ShadowTaps::Hard; }), kLit | kShadowHard},
      {"a renderer that takes no shadows has no taps",
       with(solid, [](auto& d) { d.shadows = ShadowTaps::Soft, d.receiveShadows = false; }), kLit},
      {"the speckled chunks", with(solid, [](auto& d) { d.textured = true, d.shadows = ShadowTaps::Soft; }),
       kLit | kTextured | kShadowSoft},
      {"a solid draw that may have clear pixels keeps the cut-off",
       with(solid, [](auto& d) { d.seeThroughInput = true; }), kLit | kCutout},
      {"the player's cube", with(solid, [](auto& d) { d.rim = true, d.shadows = ShadowTaps::Hard; }), kLit | kRim | kShadowHard},
      {"unlit takes no light, shadow or rim",
       with(Drawn(ShaderKind::Unlit, false), [](auto& d) { d.rim = true, d.shadows = ShadowTaps::Soft; }), 0},
      {"water: lit, blended, shadowed", with(Drawn(ShaderKind::Transparent, true), [](auto& d) { d.shadows = ShadowTaps::Soft; }),
       kLit | kShadowSoft},
      {"additive glow", Drawn(ShaderKind::Additive, true), 0},
      {"a textured sprite", with(Drawn(ShaderKind::Sprite, true), [](auto& d) { d.textured = true; }), kTextured},
      {"round particles", with(Drawn(ShaderKind::Unlit, true), [](auto& d) { d.disc = true; }), kDisc},
      {"blended, with clear corners: no depth is written, so nothing to cut",
       with(Drawn(ShaderKind::Transparent, true), [](auto& d) { d.seeThroughInput = true; }), kLit},
      {"lit particles in the shade", with(Drawn(ShaderKind::Transparent, true), [](auto& d) { d.disc = true, d.shadows = ShadowTaps::Hard; }),
       kLit | kDisc | kShadowHard},
  };
  for (const Row& r : rows) EXPECT_EQ(SurfaceVariant::Features(r.draw), r.features) << r.what;
}

// The constant test folds away only if the variant's own features are in it;
// the switched program reads them per draw instead.
TEST(SurfaceVariantChoice, DefinesNameTheVariantOrTheUniform) {
  const std::string fixed = SurfaceVariant::Defines(kLit | kShadowSoft, false);
  EXPECT_NE(fixed.find("#define HAS(f) ((33 & (f)) != 0)"), std::string::npos) << fixed;
  EXPECT_EQ(fixed.find("uFeatures"), std::string::npos);
  const std::string switched = SurfaceVariant::Defines(kLit, true);
  EXPECT_NE(switched.find("uniform highp int uFeatures;"), std::string::npos) << switched;
  EXPECT_NE(switched.find("#define F_SHADOW_SOFT 32"), std::string::npos);
}

}  // namespace
