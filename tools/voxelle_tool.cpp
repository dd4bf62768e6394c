/*
 * Turns the command line into one call from a table of subcommands and hands that command's return
 * value back as the exit status. The table drives both the dispatch in main and the usage text, so
 * a new row appears in both. Log verbosity is set before any command runs.
 */
#include <cstdio>
#include <string_view>
#include <vector>

#include "commands.h"
#include "engine/core/Log.h"

namespace voxelle::tools {

namespace {
// A null run function marks a row that is only listed; main answers help itself before it searches
// the table.
const Command kCommands[] = {
    {"help", "help                      this list", nullptr},
    {"save-dump", "save-dump FILE            print an MS-NRBF save file (or any MS-NRBF stream) as JSON", RunSaveDump},
    {"solve", "solve LEVEL.json [--all-coins] [--moves-only] [--max-states N]  shortest winning rolls", RunSolve},
    {"check", "check DATA_DIR [--max-states N]  solve and check every world of a data folder", RunCheck},
    {"pack", "pack WORLD_DIR OUT.vx      build a world package; pack --all DEST [WORLDS_DIR] builds DEST/android/world1...", RunPack},
};
}  // namespace

std::span<const Command> AllCommands() { return kCommands; }

}  // namespace voxelle::tools

namespace {
int PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: voxelle-tool [--verbose] COMMAND [ARGS...]\n\n"
                   "  --verbose, -v  also the game's own log lines (the store starting, objects found)\n\n"
                   "commands:\n");
  for (const auto& c : voxelle::tools::AllCommands()) std::fprintf(out, "  %.*s\n", int(c.usage.size()), c.usage.data());
  // Requested help exits 0; usage printed to stderr after a mistake exits 2.
  return out == stdout ? 0 : 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // The game logs its own life as it runs (the store starting, objects
  // found); a tool's output is its findings, so that shows only when asked.
  const auto verbose = [](std::string_view a) { return a == "--verbose" || a == "-v"; };
  // Removes the flag wherever it stands, so "solve a.json -v" reaches RunSolve as just "a.json",
  // and no command can have its own -v.
  const bool loud = std::erase_if(args, verbose) > 0;
  voxelle::Log::SetMinimumLevel(loud ? voxelle::Log::Level::Info : voxelle::Log::Level::Warning);
  if (args.empty()) return PrintUsage(stderr);
  const std::string_view name = args.front();
  if (name == "help" || name == "--help" || name == "-h") return PrintUsage(stdout);
  // Commands receive only their own arguments; name stays valid because it views argv, not the
  // vector.
  args.erase(args.begin());
  for (const auto& c : voxelle::tools::AllCommands()) {
    if (c.name == name && c.run != nullptr) return c.run(args);
  }
  std::fprintf(stderr, "voxelle-tool: unknown command '%.*s'\n", int(name.size()), name.data());
  return PrintUsage(stderr);
}
