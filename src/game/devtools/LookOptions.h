#pragma once

namespace voxelle {

class Scene;

// The command line's looks over whatever level is played (the demo level
// is one), for checking the renderer: the glitch effect with some colour
// drift, and rain already falling.
struct LookOptions {
  float glitchColorDrift = 0;  // > 0 switches the glitch effect on
  bool rain = false;

  // After the level is entered: entering it picks the weather anew.
  void Apply(Scene& scene) const;
};

}  // namespace voxelle
