#pragma once
#include "engine/input/Key.h"

namespace voxelle {

// SDL's key codes onto the input layer's keys; Unknown for the rest.
class SdlKeyMap {
 public:
  static Key FromSdl(int sdlKeycode);
};

}  // namespace voxelle
