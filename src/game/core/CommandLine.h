#pragma once
#include <optional>
#include <string>
#include <vector>

namespace voxelle {

// What the player or a tool asked for on the command line.
struct CommandLine {
  bool headless = false;
  bool showHelp = false;
  bool showVersion = false;
  std::optional<std::string> dataDir;
  int frames = 0;  // 0: until the game quits (headless: a default run)
  std::optional<unsigned long long> seed;
  // Window mode.
  std::optional<std::string> screenshot;  // write the last frame's picture here, then exit
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowGiven = false;  // --window was given: that size exactly
  std::optional<std::string> level;  // e.g. "w1.0"
  std::optional<std::string> levelFile;  // a level file outside any world
  std::optional<std::string> moves;      // headless autoplay: rolls to play, U D L R
  bool packages = false;                 // worlds from downloaded packages, not the game's data
  std::string shadows;               // off, hard or soft; empty: as the game's options say
  float glitchDrift = 0;             // window: colour drift of the glitch effect, 0..1
  bool rain = false;
  bool demo = false;                 // the demo level of the game's data, as a level file
  bool e2eTrace = false;             // window: a line on stdout each time what a player can do changes

  // Parses argv[1..]; on a bad argument returns nothing and sets `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace voxelle
