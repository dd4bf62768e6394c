#pragma once
#include "engine/core/Behaviour.h"
#include "game/shop/Character.h"

namespace voxelle {

// Links a carousel model back to its catalogue entry.
class CharacterUI : public Behaviour {
  VOXELLE_COMPONENT(CharacterUI)
  Character info;
};

}  // namespace voxelle
