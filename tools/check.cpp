// check: every world of a data folder, solved and checked (see WorldCheck).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands.h"
#include "game/solver/WorldCheck.h"

namespace voxelle::tools {

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: check DATA_DIR [--deep] [--max-states N]\n"
               "  --deep  map every level's dead ends, however many states it has\n");
  return 2;
}

// "12.5%", "-" when the level was not mapped, ">" when it has more states
// than the quick map takes (see --deep).
std::string DeadShare(const DeadEndFinder::Result& d) {
  if (d.states == 0) return "-";
  if (d.capped) return ">" + std::to_string(d.states);
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * d.DeadShare());
  return text;
}

void PrintLevel(const WorldCheck::LevelReport& r) {
  const auto& s = r.solution;
  const auto& d = r.deadEnds;
  std::printf("%-6s %-16s %4s %6s %8ld %8s %8.2f  %s\n", r.key.c_str(), r.name.c_str(),
              s.solved ? std::to_string(s.moves.size()).c_str() : "-",
              s.allCoinsSolved ? std::to_string(s.allCoinsMoves.size()).c_str() : "-", s.states,
              DeadShare(d).c_str(), s.seconds + d.seconds, s.moves.c_str());
  if (d.deadStates > 0 && !d.capped)
    std::printf("       %s: %ld of %ld states have no win ahead; the first after %s\n", r.key.c_str(), d.deadStates,
                d.states, d.intoDeadEnd.empty() ? "the start" : d.intoDeadEnd.c_str());
  for (const auto& n : r.notes) std::printf("       %s: note: %s\n", r.key.c_str(), n.c_str());
  for (const auto& p : r.problems) std::printf("       %s: %s\n", r.key.c_str(), p.c_str());
  std::fflush(stdout);
}

}  // namespace

int RunCheck(CommandArgs args) {
  std::string dir;
  WorldCheck::Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--max-states" && i + 1 < args.size()) {
      try {
        options.solver.maxStates = std::stol(std::string(args[++i]));
      } catch (const std::exception&) {
        return Usage();
      }
    } else if (args[i] == "--deep") {
      options.deep = true;
    } else if (!args[i].starts_with("--") && dir.empty()) {
      dir = args[i];
    } else {
      return Usage();
    }
  }
  if (dir.empty()) return Usage();
  const auto began = std::chrono::steady_clock::now();
  std::printf("%-6s %-16s %4s %6s %8s %8s %8s  %s\n", "level", "name", "par", "coins", "states", "dead", "seconds",
              "solution");
  const auto report = WorldCheck::Run(std::filesystem::path(dir), options, PrintLevel);
  for (const auto& p : report.problems) std::printf("%s\n", p.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%zu levels, %s, %.1f s\n", report.levels.size(), report.ok() ? "all good" : "PROBLEMS FOUND", seconds);
  return report.ok() ? 0 : 1;
}

}  // namespace voxelle::tools
