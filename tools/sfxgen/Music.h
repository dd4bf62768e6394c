#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Synth.h"

namespace sfx {

// The ambient music tracks ("ambient1" …), calm pads under slow bells.
std::vector<std::pair<std::string, Buffer>> MakeMusic();

}  // namespace sfx
