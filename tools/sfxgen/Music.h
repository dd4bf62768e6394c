#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Synth.h"

namespace sfx {

// The tracks hold nothing above 10.5 kHz (the top partial of the highest
// bell), so they keep all of it at half the effects' rate and half the size.
constexpr int kMusicRate = kRate / 2;

// The ambient music tracks ("ambient1" …), calm pads under slow bells, at kMusicRate.
std::vector<std::pair<std::string, Buffer>> MakeMusic();

}  // namespace sfx
