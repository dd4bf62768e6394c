#pragma once
#include <string>

namespace voxelle {

struct CommandLine;

// The game without a window: the real scene and frame loop, no drawing.
// With --level, --file or --moves it plays a level through the autoplay and
// prints one JSON line with the outcome.
int RunHeadlessGame(const CommandLine& cl, const std::string& programPath);

}  // namespace voxelle
