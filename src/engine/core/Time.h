#pragma once

namespace voxelle {

// Frame clock. Headless runs use a fixed frame duration, so every run is repeatable.
struct Time {
  float deltaTime = 1.f / 60.f;       // duration of the current frame, seconds
  float fixedDeltaTime = 0.02f;       // simulation step length (a setting)
  double time = 0;                    // game time since start at the start of this frame
  double realtimeSinceStartup = 0;    // wall clock since start
  long long frameCount = 0;           // frames begun so far
  int targetFrameRate = 60;           // the platform's target rate (-1: as fast as possible)
};

}  // namespace voxelle
