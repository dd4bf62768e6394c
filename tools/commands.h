#pragma once
// Sub-commands of voxelle-tool. Each takes the arguments after its own name
// and returns the process exit code.
#include <span>
#include <string_view>

namespace voxelle::tools {

using CommandArgs = std::span<const std::string_view>;

struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(CommandArgs args);
};

// save-dump FILE: the object graph of an MS-NRBF file as JSON (save_dump.cpp).
int RunSaveDump(CommandArgs args);
// pack WORLD_DIR OUT.vx | pack --all DEST [WORLDS_DIR]: world packages (pack.cpp).
int RunPack(CommandArgs args);

// solve LEVEL.json [--all-coins] [--moves-only]: shortest winning rolls (solve.cpp).
int RunSolve(CommandArgs args);

// check DATA_DIR: every world solved and checked (check.cpp).
int RunCheck(CommandArgs args);

// The table lives in voxelle_tool.cpp; add a line there for each new command.
std::span<const Command> AllCommands();

}  // namespace voxelle::tools
