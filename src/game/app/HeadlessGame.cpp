#include "game/app/HeadlessGame.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/app/HeadlessApp.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/web/CurlWebClient.h"
#include "game/core/CommandLine.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/devtools/Autoplay.h"
#include "game/app/GameScene.h"
#include "game/services/ServicePlatform.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ServicesInstall.h"

namespace voxelle {

namespace fs = std::filesystem;

namespace {

// Autoplay never touches the player's own save unless a folder is named.
fs::path ScratchDataDir() {
  std::random_device rd;
  return fs::temp_directory_path() / ("voxelle-autoplay-" + std::to_string(rd()));
}

bool ParseLevelName(const std::string& name, LevelData& out) {
  const auto dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return false;
  out = LevelData(name.substr(0, dot), name.substr(dot + 1));
  return true;
}

void PrintError(const std::string& level, const std::string& error) {
  std::printf("{\"level\":%s,\"result\":\"error\",\"error\":%s}\n", JsonQuoted(level).c_str(),
              JsonQuoted(error).c_str());
}

}  // namespace

int RunHeadlessGame(const CommandLine& cl, const std::string& programPath) {
  const bool autoplay = cl.level || cl.levelFile || cl.moves;
  RuntimeOptions options;
  const fs::path scratch = ScratchDataDir();
  if (cl.dataDir) options.dataDir = *cl.dataDir;
  else if (autoplay) options.dataDir = scratch;
  if (cl.seed) options.seed = *cl.seed;

  LevelLook look;
  std::vector<World> worlds;
  std::string levelName = cl.level.value_or("w1.0");
  if (cl.levelFile) {
    auto level = LevelFile::Load(*cl.levelFile, look);
    if (!level) {
      PrintError(*cl.levelFile, level.error);
      return 1;
    }
    World w;
    w.name = "file";
    w.levels.push_back(level.level);
    worlds.push_back(std::move(w));
    levelName = "file.0";
  } else {
    const fs::path data = WorldCatalogue::FindDataDir(programPath);
    worlds = WorldCatalogue::Load(data / "worlds", look).worlds;
  }

  int status = 0;
  {
    CurlWebClient web;  // outlives the app, whose objects may still use it at shutdown
    HeadlessApp app(options);
    app.runtime().AddStage(&web);
    WebClient::SetCurrent(&web);
    GameScene::Options sceneOptions;
    sceneOptions.worlds = std::move(worlds);
    sceneOptions.packageMode = cl.packages;
    sceneOptions.gameData = WorldCatalogue::FindDataDir(programPath);
    const auto settings = ServiceSettings::Load(WorldCatalogue::FindDataDir(programPath) / "settings.json");
    ServicePlatform services(app.runtime(), settings);  // silent audio, stand-in networks
    GameScene game = GameScene::Build(app.scene(), std::move(sceneOptions));
    ServicesInstall::Install(app.scene(), settings);
    app.Step();  // the scene starts: the save is loaded, a first launch enters w1.0
    if (!autoplay) {
      app.RunFrames(cl.frames > 0 ? cl.frames : 60);
      std::printf("{\"result\":\"ok\",\"frames\":%lld,\"dataDir\":%s}\n", app.runtime().time().frameCount,
                  JsonQuoted(app.runtime().files().dataDir().string()).c_str());
    } else {
      LevelData target;
      if (!ParseLevelName(levelName, target)) {
        PrintError(levelName, "a level is named like w1.0");
        status = 2;
      } else {
        LevelManager::Instance->nextLevel = target;
        GameManager::Instance->StartGame();
        if (LevelManager::Instance->data == nullptr) {
          PrintError(levelName, "no such level");
          status = 1;
        } else {
          const auto outcome = Autoplay(app, *game.camera, *game.player).Play(levelName, cl.moves.value_or(""));
          std::printf("%s\n", outcome.ToJson().c_str());
          if (!outcome.error.empty()) status = 2;
        }
      }
    }
  }
  WebClient::SetCurrent(nullptr);
  std::error_code ec;
  if (!cl.dataDir && autoplay) fs::remove_all(scratch, ec);
  return status;
}

}  // namespace voxelle
