// check: every world of a data folder, solved and checked (see WorldCheck).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands.h"
#include "game/solver/WorldCheck.h"

namespace voxelle::tools {

int RunCheck(CommandArgs args) {
  std::string dir;
  LevelSolver::Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--max-states" && i + 1 < args.size()) {
      try {
        options.maxStates = std::stol(std::string(args[++i]));
      } catch (const std::exception&) {
        dir.clear();
        break;
      }
    } else if (!args[i].starts_with("--") && dir.empty()) {
      dir = args[i];
    } else {
      dir.clear();
      break;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: check DATA_DIR [--max-states N]\n");
    return 2;
  }
  const auto began = std::chrono::steady_clock::now();
  std::printf("%-6s %-16s %4s %6s %8s %8s  %s\n", "level", "name", "par", "coins", "states", "seconds", "solution");
  const auto report = WorldCheck::Run(std::filesystem::path(dir), options, [](const WorldCheck::LevelReport& r) {
    const auto& s = r.solution;
    std::printf("%-6s %-16s %4s %6s %8ld %8.2f  %s\n", r.key.c_str(), r.name.c_str(),
                s.solved ? std::to_string(s.moves.size()).c_str() : "-",
                s.allCoinsSolved ? std::to_string(s.allCoinsMoves.size()).c_str() : "-", s.states, s.seconds,
                s.moves.c_str());
    for (const auto& p : r.problems) std::printf("       %s: %s\n", r.key.c_str(), p.c_str());
    std::fflush(stdout);
  });
  for (const auto& p : report.problems) std::printf("%s\n", p.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%zu levels, %s, %.1f s\n", report.levels.size(), report.ok() ? "all good" : "PROBLEMS FOUND", seconds);
  return report.ok() ? 0 : 1;
}

}  // namespace voxelle::tools
