// Voxelle: starts the game in a window (or headless with --headless: the
// frame loop, the scene and the services, without drawing). --demo plays the
// demo level of the game's data, to check the look of the renderer.
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/WindowApp.h"
#include "engine/share/PngEncoder.h"
#include "engine/view/QualitySettings.h"
#include "engine/store/AppPlatform.h"
#include "game/app/BackgroundWorlds.h"
#include "game/app/GameAssembly.h"
#include "game/app/WindowPlatform.h"
#include "game/shop/CharacterCatalogue.h"
#include "game/shop/CharacterShop.h"
#include "game/core/CommandLine.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/devtools/LookOptions.h"
#include "game/desktop/DesktopKeys.h"
#include "game/devtools/E2eTrace.h"
#include "game/ui/InterfaceScene.h"
#include "game/app/HeadlessGame.h"
#include "engine/input/DesktopGestures.h"
#include "engine/input/Input.h"
#include "engine/widgets/EventSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/sdl/BackgroundAudio.h"
#include "engine/device/DeviceInfo.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#include "engine/platform/web/BrowserShareSheet.h"
#include "engine/platform/web/FetchWebClient.h"
using PlatformWebClient = voxelle::FetchWebClient;  // the browser's own requests
constexpr const char* kLateSoundsDir = "/music";
#else
#include "engine/web/CurlWebClient.h"
using PlatformWebClient = voxelle::CurlWebClient;
#endif

#ifndef VOXELLE_VERSION
#define VOXELLE_VERSION "0.0.0"
#endif

namespace {

namespace fs = std::filesystem;

// Runs the frames, and for a screenshot writes the last one.
int Play(voxelle::WindowApp& app, const voxelle::CommandLine& cl) {
  if (!cl.screenshot) {
    app.Run(cl.frames);
    return 0;
  }
  const int frames = cl.frames > 0 ? cl.frames : 30;
  if (frames > 1) app.Run(frames - 1);  // Run(0) would go on until the window closes
  const voxelle::Image shot = app.CaptureFrame();
  std::string error;
  if (!voxelle::PngEncoder::Write(*cl.screenshot, shot, &error)) {
    std::fprintf(stderr, "voxelle: screenshot: %s\n", error.c_str());
    return 1;
  }
  std::printf("{\"result\":\"ok\",\"frames\":%d,\"screenshot\":%s,\"width\":%d,\"height\":%d}\n", frames,
              voxelle::JsonQuoted(*cl.screenshot).c_str(), shot.width, shot.height);
  return 0;
}

// The game's own scene with its worlds (or one level file), entering the
// asked-for level. False, with a message, when that level cannot be had.
// The synthesised clips sit beside the program in a build, and with the
// game's data once installed.
fs::path SoundsDir(const std::string& programPath) {
  std::error_code ec;
  const fs::path beside = fs::weakly_canonical(fs::path(programPath), ec).parent_path() / "sounds";
  if (fs::is_directory(beside, ec)) return beside;
  return voxelle::WorldCatalogue::FindDataDir(programPath) / "sounds";
}

bool BuildGame(voxelle::WindowApp& app, const voxelle::CommandLine& cl, const fs::path& gameData,
               voxelle::BackgroundWorlds& worlds, const voxelle::CharacterCatalogue::Reading& characters,
               voxelle::Platform platform, std::unique_ptr<voxelle::GameAssembly>& game) {
  voxelle::GameAssembly::Options o;
  o.gameData = gameData;
  o.characters = characters;
  o.packageMode = cl.packages;
  o.debugOverlays = voxelle::InterfaceScene::DebugOverlaysFromEnvironment();
  std::string error;
  if (!worlds.Take(o.worlds, error)) {
    std::fprintf(stderr, "voxelle: %s: %s\n", cl.levelFile->c_str(), error.c_str());
    return false;
  }
  const std::string levelName = cl.levelFile ? voxelle::GameAssembly::kLevelFileName : cl.level.value_or("");
  game = std::make_unique<voxelle::GameAssembly>(app.runtime(), platform, std::move(o));
  app.Step();  // the scene starts: the save loads, options apply; a first launch enters w1.0
  // Asked for on the command line, the shadow mode wins over the stored option.
  if (!cl.shadows.empty())
    voxelle::QualitySettings::SetShadows(cl.shadows == "off"    ? voxelle::ShadowQuality::Disable
                                         : cl.shadows == "hard" ? voxelle::ShadowQuality::HardOnly
                                                                : voxelle::ShadowQuality::All);
  if (levelName.empty()) return true;
  const auto level = voxelle::LevelData::Parse(levelName);
  if (!level) {
    std::fprintf(stderr, "voxelle: a level is named like w1.0, not '%s'\n", levelName.c_str());
    return false;
  }
  if (!game->Enter(*level, &error)) {
    std::fprintf(stderr, "voxelle: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Everything a game in a window is made of, built in this order and torn
// down in the reverse one. In the browser it outlives main: the page calls
// its frames for as long as it shows the game.
struct WindowGame {
  explicit WindowGame(const voxelle::WindowOptions& options)
      : web(voxelle::WebOptions::FromEnvironment()), app(options) {}
  // The social links, the feedback form and the package listing go through it;
  // it outlives the app, whose objects may still use it at shutdown.
  PlatformWebClient web;
  voxelle::WindowApp app;
  std::optional<voxelle::BackgroundAudio> audio;
  std::optional<voxelle::EventSystem> events;
  // The wheel pinches and a right-button drag pans, through the same touch path.
  voxelle::DesktopGestures gestures;
#ifdef __EMSCRIPTEN__
  voxelle::BrowserShareSheet browserShare;  // shares as downloads
#endif
  std::unique_ptr<voxelle::GameAssembly> game;  // goes before the app
  std::future<void> modelsAhead;  // the shop's models meshed aside; waited for before the game goes
  std::unique_ptr<voxelle::E2eTrace> trace;
};

int RunWindow(const voxelle::CommandLine& cl, const std::string& programPath) {
  voxelle::WindowOptions options;
  // A screenshot run never touches the player's own save unless a folder is named.
  fs::path scratch;
  if (cl.dataDir) {
    options.runtime.dataDir = *cl.dataDir;
  } else if (cl.screenshot) {
    scratch = fs::temp_directory_path() / ("voxelle-shot-" + std::to_string(std::random_device{}()));
    options.runtime.dataDir = scratch;
  }
  if (cl.seed) options.runtime.seed = *cl.seed;
  options.size = {cl.windowWidth, cl.windowHeight};
  // The default portrait window shrinks to a small display; an asked-for size or a screenshot stays exact.
  options.fitDisplay = !cl.windowGiven && !cl.screenshot;
  // Screenshots use a fixed frame time so the same command gives the same picture.
  if (cl.screenshot) options.fixedFrameTime = 1.f / 60.f;
  const fs::path gameData = voxelle::WorldCatalogue::FindDataDir(programPath);
  // Read while the window opens: the worlds, and the characters with their models.
  voxelle::BackgroundWorlds worlds(cl.levelFile, gameData);
  const voxelle::CharacterCatalogue::Reading characters = voxelle::CharacterCatalogue::ReadAside(gameData);
  int status = 0;
  {
    auto session = std::make_unique<WindowGame>(options);
    WindowGame& g = *session;
    voxelle::WindowApp& app = g.app;
    if (!app.ok()) {
      std::fprintf(stderr, "voxelle: no window: %s\n", app.error().c_str());
      return 1;
    }
    // Audio opens in the background once the first frame shows: no audio
    // device is normal and means silence, and the first frame waits for neither.
    voxelle::BackgroundAudio& audio =
        g.audio.emplace(SoundsDir(programPath), voxelle::BackgroundAudio::Opening::WhenAsked);
    // Taps reach the interface first; a swipe that begins on a button never rolls the cube.
    g.events.emplace(app.runtime());
    app.runtime().input().AddSource(&g.gestures);
    voxelle::Platform platform = voxelle::WindowPlatform(app);
    platform.audio = &audio;
    platform.web = &g.web;
    platform.runningPlatform = voxelle::AppPlatform::FromEnvironment();
#ifdef __EMSCRIPTEN__
    platform.shareSheet = &g.browserShare;
    platform.fingerOnly = voxelle::BrowserPage::FingerOnly();
#endif
    // The keys look at each frame before the cube does, so they are made first.
    app.scene().CreateObject("DesktopKeys")->AddComponent<voxelle::DesktopKeys>();
    if (!BuildGame(app, cl, gameData, worlds, characters, platform, g.game)) status = 1;
    if (status == 0) {  // the first frame has been shown
      audio.StartOpening();
      if (voxelle::CharacterShop::Instance)
        g.modelsAhead = voxelle::CharacterCatalogue::MeshAside(voxelle::CharacterShop::Instance->characters);
    }
    if (status == 0) voxelle::LookOptions{cl.glitchDrift, cl.rain}.Apply(app.scene());
#ifdef __EMSCRIPTEN__
    // The page shows first: then the sound device opens, and the music, left
    // out of the first download, arrives track by track.
    voxelle::BrowserPage::AfterFirstFrame([&audio] {
      audio.OpenDeferred();
      voxelle::BrowserPage::FetchLateFiles(kLateSoundsDir, [&audio] { audio.LoadNewClipsFrom(kLateSoundsDir); });
    });
#endif
    if (cl.e2eTrace) {
      g.trace = std::make_unique<voxelle::E2eTrace>(
          app.runtime(), [&app](voxelle::Vec2 p) { return app.ScreenToWindowPoint(p); });
      app.afterFrame = [&g] { g.trace->AfterFrame(); };
    }
    if (status == 0) status = Play(app, cl);
#ifdef __EMSCRIPTEN__
    // The page calls the frames from now on, so the game lives on after main.
    if (status == 0) {
      session.release();
      return 0;
    }
#endif
    app.afterFrame = nullptr;
    app.runtime().input().RemoveSource(&g.gestures);
  }
  std::error_code ec;
  if (!scratch.empty()) fs::remove_all(scratch, ec);
  return status;
}

// Where this program lies. Started through PATH (as a desktop entry does),
// argv[0] is a bare name, so the kernel's answer comes first.
std::string ProgramPath(const char* argv0) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self.string();
  return argv0 ? argv0 : "";
}

}  // namespace

int main(int argc, char** argv) {
  voxelle::DeviceInfo::SetAppVersion(VOXELLE_VERSION);
  std::string error;
  const auto cl = voxelle::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!cl) {
    std::fprintf(stderr, "voxelle: %s\nTry 'voxelle --help' for the options.\n", error.c_str());
    return 2;
  }
  if (cl->showHelp) {
    std::fputs(voxelle::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (cl->showVersion) {
    std::printf("voxelle %s\n", VOXELLE_VERSION);
    return 0;
  }
  const std::string program = ProgramPath(argv[0]);
  voxelle::CommandLine line = *cl;
  // The demo is a level file of the game's data, played as any level file is.
  if (line.demo) line.levelFile = (voxelle::WorldCatalogue::FindDataDir(program) / "demo" / "demo.json").string();
  if (const char* asked = std::getenv("VOXELLE_PLATFORM"); asked && !voxelle::AppPlatform::Parse(asked))
    std::fprintf(stderr, "voxelle: VOXELLE_PLATFORM=%s is not android, iphone, osx or linux; ignored\n", asked);
  return line.headless ? voxelle::RunHeadlessGame(line, program) : RunWindow(line, program);
}
