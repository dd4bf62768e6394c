#pragma once
#include <array>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class Camera;

// The four rolls by their letters, as the headless autoplay and the level
// tools name them (U toward -Z, D +Z, L +X, R -X), and where each one points
// on screen under a camera: a drag in that screen direction rolls that way.
class RollDirections {
 public:
  static constexpr std::array<char, 4> kLetters{'U', 'D', 'L', 'R'};

  // The world step of a letter; zero for anything else.
  static Vec3 WorldStep(char letter);
  // The unit screen direction (pixels, y up) of a roll from `at`; zero when
  // the camera flattens it to nothing.
  static Vec2 OnScreen(const Camera& camera, Vec3 at, char letter);
  // The letter whose screen direction lies closest to `screenDirection`.
  static char Nearest(const Camera& camera, Vec3 at, Vec2 screenDirection);
};

}  // namespace voxelle
