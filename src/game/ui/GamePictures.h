#pragma once
#include <memory>

namespace voxelle {

class Texture2D;

// Pictures the game's interface draws for itself, beyond the engine's icons:
// white on transparent (an image's colour tints them) unless told otherwise.
class GamePictures {
 public:
  // The eye of the camera-lock button with a stroke across it: the camera is locked.
  static std::shared_ptr<Texture2D> ClosedEye(int size);
  // A hand with its index finger up, white with a dark outline, for the
  // gesture guides; the fingertip is at (0.5, 0.12) of the picture.
  static std::shared_ptr<Texture2D> Hand(int size);
  // A fingertip's touch: a soft ring.
  static std::shared_ptr<Texture2D> Touch(int size);
};

}  // namespace voxelle
