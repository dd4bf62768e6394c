#pragma once
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// One live particle, in world space.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 0.1f;
  float size = 0.1f;
  Rgba color = Rgba::White();
  float seed = 0;  // 0..1, for per-particle variation in the shader
};

}  // namespace voxelle
