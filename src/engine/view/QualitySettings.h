#pragma once

namespace voxelle {

// The platform's shadow switch. The game's options pick Disable or All.
enum class ShadowQuality { Disable, HardOnly, All };

// Class-wide render quality; starts fresh (soft shadows) with every runtime.
class QualitySettings {
 public:
  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality q);
  static int shadowMapSize();
  static void SetShadowMapSize(int pixels);  // clamped to 256..4096
};

}  // namespace voxelle
