#pragma once
#include <string>

#include "engine/view/Material.h"

namespace voxelle {

// Which parts of the surface shader one draw runs. Software rasterizers
// run both sides of every branch on every pixel, so each draw gets a
// program built with only the parts it uses: no texture fetch for an
// untextured material, no shadow taps where no shadow falls, no rim, no
// particle disc and no discard where nothing needs cutting (solid surfaces,
// and blended draws, which write no depth).
namespace SurfaceFeature {
inline constexpr unsigned kLit = 1;          // sun, ambient and haze
inline constexpr unsigned kTextured = 2;     // times the main texture
inline constexpr unsigned kDisc = 4;         // round particles
inline constexpr unsigned kCutout = 8;       // pixels of no alpha are dropped
inline constexpr unsigned kShadowHard = 16;  // one shadow-map tap
inline constexpr unsigned kShadowSoft = 32;  // four taps
inline constexpr unsigned kRim = 64;         // the rim of light on edges
inline constexpr unsigned kAll = 127;
}  // namespace SurfaceFeature

enum class ShadowTaps { None, Hard, Soft };

// What decides a draw's variant: its material, its renderer and the frame.
struct SurfaceDraw {
  ShaderKind kind = ShaderKind::Lit;
  bool blended = false;        // drawn in the blended pass (see-through kinds, sprites, lines, particles)
  bool textured = false;
  bool seeThroughInput = false;  // a colour, corner or texel below full alpha could reach the pixel
  bool disc = false;
  bool rim = false;
  bool receiveShadows = true;
  ShadowTaps shadows = ShadowTaps::None;  // the frame's shadow mode
};

namespace SurfaceVariant {

// The features a draw needs (bits of SurfaceFeature).
unsigned Features(const SurfaceDraw& draw);

// What the one switched program is told for the same draw: every part that
// may apply, each as its own uniform switched it before the parts were
// split (the cut-off and the rim always, the rim's strength then deciding).
unsigned Switched(const SurfaceDraw& draw);

// The `#define` lines that build one variant, or, with `switched`, the one
// program whose parts are picked per draw by the uFeatures uniform.
std::string Defines(unsigned features, bool switched);

}  // namespace SurfaceVariant

}  // namespace voxelle
