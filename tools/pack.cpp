// pack: world folders into world packages (see docs/world-packages.md).
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands.h"
#include "game/catalogue/packages/WorldFolder.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"

namespace voxelle::tools {

namespace {
int Fail(const std::string& text) {
  std::fprintf(stderr, "pack: %s\n", text.c_str());
  return 1;
}

// Every level must load as the game loads it before it is packed.
PackageStatus ValidLevel(std::string_view json, std::string_view entry) {
  LevelLook look;
  auto level = LevelFile::Parse(json, entry, look);
  return level ? PackageStatus::Ok() : PackageStatus::Fail(level.error);
}
}  // namespace

int RunPack(CommandArgs args) {
  namespace fs = std::filesystem;
  if (args.size() >= 2 && args[0] == "--all") {
    // --all DEST [WORLDS_DIR]: every world of WORLDS_DIR (default data/worlds).
    if (args.size() > 3) return Fail("usage: pack --all DEST [WORLDS_DIR]");
    const fs::path worlds = args.size() == 3 ? fs::path(std::string(args[2])) : fs::path("data/worlds");
    auto written = PackAllWorlds(worlds, fs::path(std::string(args[1])), ValidLevel);
    if (!written) return Fail(written.error());
    for (const auto& name : written.value())
      std::printf("%s\n", (fs::path(std::string(args[1])) / "android" / name).string().c_str());
    return 0;
  }
  if (args.size() != 2) return Fail("usage: pack WORLD_DIR OUT.vx | pack --all DEST [WORLDS_DIR]");
  auto world = WorldFolder::Read(fs::path(std::string(args[0])), ValidLevel);
  if (!world) return Fail(world.error());
  const fs::path out{std::string(args[1])};
  if (auto s = WorldPackage::Write(out, world->name, world->levels); !s) return Fail(s.error());
  // Read back what was written, as the game will.
  if (auto check = WorldPackage::Read(out, ValidLevel); !check) return Fail(check.error());
  std::printf("%s: world %s, %zu levels\n", out.string().c_str(), world->name.c_str(), world->levels.size());
  return 0;
}

}  // namespace voxelle::tools
