#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/app/GameScene.h"
#include "game/app/Platform.h"
#include "game/catalogue/World.h"
#include "game/save/records/level_data.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/InterfaceScene.h"

namespace voxelle {

class PlatformInstall;
class Runtime;
class ServicePlatform;
class WorldMapFlow;

// The whole game, built in one place: the game scene (cube, camera, save
// store, catalogue, flow), the outside services, the interface and the
// world map, on the given platform. The program (window and headless), the
// autoplay, the solver's sessions, the tests and the benches all get their
// game from here. Build it after the runtime, before its first frame;
// destroy it before the runtime.
class GameAssembly {
 public:
  struct Options {
    std::vector<World> worlds;
    bool packageMode = false;         // worlds from the packages in the data directory instead
    std::filesystem::path gameData;   // the game's data folder; empty: found beside the program
    bool services = true;             // adverts, analytics, sharing, audio, weather
    bool interface = true;            // the screens and the world map
    bool debugOverlays = false;       // the on-screen log and frame-time label
    std::optional<ServiceSettings> settings;  // absent: gameData/settings.json
    CharacterCatalogue::Reading characters;   // the characters already being read; none: read when built
  };

  // The name of the one level a level file is played as.
  static constexpr const char* kLevelFileName = "file.0";
  // The worlds of the game's data folder, or the one world "file" of a
  // level file when one is given. False, with why, when that file is bad.
  static bool LoadWorlds(const std::optional<std::string>& levelFile, const std::filesystem::path& gameData,
                         std::vector<World>& worlds, std::string& error);

  GameAssembly(Runtime& runtime, Platform platform, Options options);
  ~GameAssembly();
  GameAssembly(const GameAssembly&) = delete;
  GameAssembly& operator=(const GameAssembly&) = delete;

  // Enters a level as its button does, without the fade, and shows the
  // screens a level start shows; a screen change still waiting behind the
  // fade (a first launch's entry into w1.0) is dropped. False, with why, when there is no such level.
  bool Enter(const LevelData& level, std::string* error = nullptr);

  GameScene game;
  InterfaceScene ui;                // empty without the interface
  WorldMapFlow* worldMap = nullptr;
  const ServiceSettings& settings() const { return settings_; }
  ServicePlatform* services() { return services_.get(); }

 private:
  Platform platform_;
  ServiceSettings settings_;
  std::unique_ptr<ServicePlatform> services_;
  std::unique_ptr<PlatformInstall> install_;
};

}  // namespace voxelle
