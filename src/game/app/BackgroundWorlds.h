#pragma once
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/World.h"

namespace voxelle {

// The worlds (or the one level file) read on a worker from the moment the
// program starts, while the main thread opens the window and its GL
// context, which take longer than the reading. Where no thread can be had
// (the browser) they are read when taken.
class BackgroundWorlds {
 public:
  // Going without being taken, it waits for the worker (a future of std::async does).
  BackgroundWorlds(std::optional<std::string> levelFile, std::filesystem::path gameData);

  // Waits for the reading, once; as GameAssembly::LoadWorlds, false with
  // why when the level file is bad. What the reading threw is thrown here.
  bool Take(std::vector<World>& worlds, std::string& error);

 private:
  struct Read {
    bool ok = false;
    std::vector<World> worlds;
    std::string error;
  };
  static Read ReadNow(const std::optional<std::string>& levelFile, const std::filesystem::path& gameData);
  std::future<Read> read_;
};

}  // namespace voxelle
