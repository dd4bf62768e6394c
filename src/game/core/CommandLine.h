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

  // Parses argv[1..]; on a bad argument returns nothing and sets `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace voxelle
