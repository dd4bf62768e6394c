#include "game/app/BackgroundWorlds.h"

#include <utility>

#include "engine/core/RunAside.h"
#include "game/app/GameAssembly.h"

namespace voxelle {

BackgroundWorlds::BackgroundWorlds(std::optional<std::string> levelFile, std::filesystem::path gameData) {
  read_ = RunAside([file = std::move(levelFile), data = std::move(gameData)] { return ReadNow(file, data); });
}

BackgroundWorlds::Read BackgroundWorlds::ReadNow(const std::optional<std::string>& levelFile,
                                                 const std::filesystem::path& gameData) {
  // Run aside, so a level file assembled here while the window's runtime
  // comes up joins no physics world of it.
  Read r;
  r.ok = GameAssembly::LoadWorlds(levelFile, gameData, r.worlds, r.error);
  return r;
}

bool BackgroundWorlds::Take(std::vector<World>& worlds, std::string& error) {
  if (!read_.valid()) {
    error = "the worlds were already taken";
    return false;
  }
  Read r = read_.get();
  worlds = std::move(r.worlds);
  error = std::move(r.error);
  return r.ok;
}

}  // namespace voxelle
