#include "game/app/HeadlessGame.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/app/HeadlessApp.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/FetchWebClient.h"
#else
#include "engine/web/CurlWebClient.h"
#endif
#include "game/core/CommandLine.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/devtools/Autoplay.h"
#include "game/app/GameAssembly.h"
#include "game/services/ServicePlatform.h"
#include "engine/store/AppPlatform.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ServicesInstall.h"
#include "game/shop/CharacterCatalogue.h"

namespace voxelle {

namespace fs = std::filesystem;

namespace {

// Autoplay never touches the player's own save unless a folder is named.
fs::path ScratchDataDir() {
  std::random_device rd;
  return fs::temp_directory_path() / ("voxelle-autoplay-" + std::to_string(rd()));
}

void PrintError(const std::string& level, const std::string& error) {
  std::printf("{\"level\":%s,\"result\":\"error\",\"error\":%s}\n", JsonQuoted(level).c_str(),
              JsonQuoted(error).c_str());
}

// True when the scene's start already entered `level` (a first launch does).
bool Playing(const LevelData& level) {
  const LevelManager* levels = LevelManager::Instance;
  return levels && levels->data && levels->nextLevel == level;
}

}  // namespace

int RunHeadlessGame(const CommandLine& cl, const std::string& programPath) {
  const bool autoplay = cl.level || cl.levelFile || cl.moves;
  RuntimeOptions options;
  const fs::path scratch = ScratchDataDir();
  if (cl.dataDir) {
    options.dataDir = *cl.dataDir;
  } else if (autoplay) {
    options.dataDir = scratch;
    options.scratchData = true;  // deleted at the end: flushing it to disk is time thrown away
  }
  // Nothing is drawn: work done only for the look (waves, sparks) is skipped.
  options.seen = false;
  if (cl.seed) options.seed = *cl.seed;

  GameAssembly::Options game;
  game.gameData = WorldCatalogue::FindDataDir(programPath);
  game.packageMode = cl.packages;
  game.interface = false;
  // The characters are read aside while the worlds are.
  game.characters = CharacterCatalogue::ReadAside(game.gameData);
  std::string error;
  if (!GameAssembly::LoadWorlds(cl.levelFile, game.gameData, game.worlds, error)) {
    PrintError(*cl.levelFile, error);
    return 1;
  }
  const std::string levelName = cl.levelFile ? GameAssembly::kLevelFileName : cl.level.value_or("w1.0");

  int status = 0;
  {
    // Outlives the app, whose objects may still use it at shutdown.
#ifdef __EMSCRIPTEN__
    FetchWebClient web(WebOptions::FromEnvironment());  // the browser's requests
#else
    CurlWebClient web(WebOptions::FromEnvironment());
#endif
    HeadlessApp app(options);
    Platform platform;  // silent audio, stand-in networks
    platform.web = &web;
    platform.runningPlatform = AppPlatform::FromEnvironment();
    GameAssembly assembly(app.runtime(), platform, std::move(game));
    const auto target = autoplay ? LevelData::Parse(levelName) : std::nullopt;
    // The level asked for is assembled aside from now on, and a first launch
    // enters it straight away instead of entering w1.0 to leave it at once.
    if (target && LevelManager::Instance) LevelManager::Instance->SetLevel(*target);
    app.Step();  // the scene starts: the save is loaded; a first launch enters its level
    if (!autoplay) {
      app.RunFrames(cl.frames > 0 ? cl.frames : 60);
      std::printf("{\"result\":\"ok\",\"frames\":%lld,\"dataDir\":%s}\n", app.runtime().time().frameCount,
                  JsonQuoted(app.runtime().files().dataDir().string()).c_str());
    } else if (!target) {
      PrintError(levelName, "a level is named like w1.0");
      status = 2;
    } else if (!Playing(*target) && !assembly.Enter(*target)) {
      PrintError(levelName, "no such level");
      status = 1;
    } else {
      const auto outcome =
          Autoplay(app, *assembly.game.camera, *assembly.game.player).Play(levelName, cl.moves.value_or(""));
      std::printf("%s\n", outcome.ToJson().c_str());
      if (!outcome.error.empty()) status = 2;
    }
  }
  std::error_code ec;
  if (!cl.dataDir && autoplay) fs::remove_all(scratch, ec);
  return status;
}

}  // namespace voxelle
