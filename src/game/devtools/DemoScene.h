#pragma once
#include "engine/math/Rgba.h"

namespace voxelle {

class Scene;

// A small hand-made level built in code, so the window shows something
// before the real levels load: grass blocks, a water channel with a
// moving platform, a coin, a hazard, the player cube, the exit with its
// glowing marker, the sun and a gradient backdrop.
class DemoScene {
 public:
  struct Options {
    bool shadows = true;
    bool softShadows = true;
    float glitchColorDrift = 0;  // > 0 switches the glitch effect on
    bool rain = false;
    bool snow = false;
  };

  static void Build(Scene& scene, const Options& options);

  // Palette of the first world.
  static constexpr Rgba kGrass = Rgba::FromHex(0x8CCB5E);
  static constexpr Rgba kDirt = Rgba::FromHex(0xB98B5E);
  static constexpr Rgba kWater = Rgba::FromHex(0x4FB3E8, 0.78f);
  static constexpr Rgba kSkyTop = Rgba::FromHex(0x7EC8F2);
  static constexpr Rgba kSkyBottom = Rgba::FromHex(0xF7E3C4);
};

}  // namespace voxelle
