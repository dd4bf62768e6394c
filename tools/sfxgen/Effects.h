#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Synth.h"

namespace sfx {

// Every effect clip of the game, by the name the sound player knows it by.
std::vector<std::pair<std::string, Buffer>> MakeEffects();

}  // namespace sfx
