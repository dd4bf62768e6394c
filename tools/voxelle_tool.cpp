#include <cstdio>
#include <string_view>
#include <vector>

#include "commands.h"

namespace voxelle::tools {

namespace {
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
  std::fprintf(out, "usage: voxelle-tool COMMAND [ARGS...]\n\ncommands:\n");
  for (const auto& c : voxelle::tools::AllCommands()) std::fprintf(out, "  %.*s\n", int(c.usage.size()), c.usage.data());
  return out == stdout ? 0 : 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return PrintUsage(stderr);
  const std::string_view name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") return PrintUsage(stdout);
  std::vector<std::string_view> args(argv + 2, argv + argc);
  for (const auto& c : voxelle::tools::AllCommands()) {
    if (c.name == name && c.run != nullptr) return c.run(args);
  }
  std::fprintf(stderr, "voxelle-tool: unknown command '%.*s'\n", int(name.size()), name.data());
  return PrintUsage(stderr);
}
