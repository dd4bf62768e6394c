// Voxelle: starts the game in a window (or headless with --headless: the
// frame loop, the scene and the services, without drawing). Until the game
// scene exists the window shows the demo scene.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/sdl/WindowApp.h"
#include "engine/render/PngWriter.h"
#include "engine/widgets/Text.h"
#include "game/core/CommandLine.h"
#include "game/scene/DemoScene.h"
#include "game/scene/HeadlessGame.h"
#include "game/services/Debugger.h"

#ifndef VOXELLE_VERSION
#define VOXELLE_VERSION "0.0.0"
#endif

namespace {

int RunWindow(const voxelle::CommandLine& cl) {
  voxelle::WindowOptions options;
  if (cl.dataDir) options.runtime.dataDir = *cl.dataDir;
  if (cl.seed) options.runtime.seed = *cl.seed;
  options.size = {cl.windowWidth, cl.windowHeight};
  // Screenshots use a fixed frame time so the same command gives the same picture.
  if (cl.screenshot) options.fixedFrameTime = 1.f / 60.f;
  voxelle::WindowApp app(options);
  if (!app.ok()) {
    std::fprintf(stderr, "voxelle: no window: %s\n", app.error().c_str());
    return 1;
  }
  if (cl.level) voxelle::Log::Warning("[main] levels are not available yet; showing the demo scene instead of " + *cl.level);
  voxelle::SceneObject* overlay = app.scene().CreateObject("Debugger");
  overlay->AddComponent<voxelle::Text>();
  overlay->AddComponent<voxelle::Debugger>();
  voxelle::DemoScene::Options demo;
  demo.shadows = cl.shadows != "off";
  demo.softShadows = cl.shadows == "soft";
  demo.glitchColorDrift = cl.glitchDrift;
  demo.rain = cl.rain;
  voxelle::DemoScene::Build(app.scene(), demo);

  if (!cl.screenshot) {
    app.Run(cl.frames);
    return 0;
  }
  const int frames = cl.frames > 0 ? cl.frames : 30;
  app.Run(frames - 1);
  const voxelle::Image shot = app.CaptureFrame();
  std::string error;
  if (!voxelle::PngWriter::Write(*cl.screenshot, shot, &error)) {
    std::fprintf(stderr, "voxelle: screenshot: %s\n", error.c_str());
    return 1;
  }
  std::printf("{\"result\":\"ok\",\"frames\":%d,\"screenshot\":\"%s\",\"width\":%d,\"height\":%d}\n", frames,
              cl.screenshot->c_str(), shot.width, shot.height);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto cl = voxelle::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!cl) {
    std::fprintf(stderr, "voxelle: %s\n%s", error.c_str(), voxelle::CommandLine::Usage().c_str());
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
  return cl->headless ? voxelle::RunHeadlessGame(*cl, argv[0]) : RunWindow(*cl);
}
