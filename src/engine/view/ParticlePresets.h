#pragma once
#include "engine/math/Rgba.h"
#include "engine/view/ParticleSystem.h"

namespace voxelle {

// Ready-made settings for the game's effect templates and weather. Each
// call overwrites the look of `ps`; the caller places and plays it.
class ParticlePresets {
 public:
  static void DeathBurst(ParticleSystem& ps, Rgba color);
  static void WaterSplash(ParticleSystem& ps);
  static void LandingDust(ParticleSystem& ps);
  static void ExitMarker(ParticleSystem& ps);
  static void UnlockBurst(ParticleSystem& ps);
  // Weather fills a box above the object: rain falls in streaks, snow drifts.
  static void Rain(ParticleSystem& ps);
  static void Snow(ParticleSystem& ps);
};

}  // namespace voxelle
