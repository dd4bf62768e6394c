#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class Light;
class Material;

// A world's light and sky. The world's lighting rig carries it: while the
// rig exists the scene's sun, ambient light, clear colour and backdrop take
// the world's look, and get their own back when the rig goes (the menu).
class WorldLighting : public Behaviour {
  VOXELLE_COMPONENT(WorldLighting)
 public:
  Rgba sun = Rgba::FromHex(0xFFF4E0);
  float sunIntensity = 1.f;
  Vec3 sunAngles{50.f, 150.f, 0.f};
  Rgba ambientSky = Rgba::FromHex(0xB8C8E8);
  Rgba ambientGround = Rgba::FromHex(0x8A7F78);
  float ambientIntensity = 0.55f;
  float shadowStrength = 0.6f;
  Rgba skyTop = Rgba::FromHex(0x6FA8DC);
  Rgba skyBottom = Rgba::FromHex(0xDDEEFF);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  struct Saved {
    Rgba color, ambientSky, ambientGround;
    float intensity, ambientIntensity, shadowStrength;
    Vec3 angles;
    Rgba background;
    std::shared_ptr<Material> backdrop;
  };
  Ref<Light> light_;
  std::shared_ptr<Saved> saved_;
};

}  // namespace voxelle
