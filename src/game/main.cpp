// Voxelle: starts the game. Until the window backend lands the game runs
// headless: the frame loop, the scene and the services, without drawing.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "game/core/CommandLine.h"
#include "game/services/Debugger.h"

#ifndef VOXELLE_VERSION
#define VOXELLE_VERSION "0.0.0"
#endif

namespace {

int RunHeadless(const voxelle::CommandLine& cl) {
  voxelle::RuntimeOptions options;
  if (cl.dataDir) options.dataDir = *cl.dataDir;
  if (cl.seed) options.seed = *cl.seed;
  voxelle::HeadlessApp app(options);
  auto& scene = app.scene();
  voxelle::SceneObject* overlay = scene.CreateObject("Debugger");
  overlay->AddComponent<voxelle::Text>();
  overlay->AddComponent<voxelle::Debugger>();
  const int frames = cl.frames > 0 ? cl.frames : 60;
  app.RunFrames(frames);
  std::printf("{\"result\":\"ok\",\"frames\":%d,\"dataDir\":\"%s\"}\n", frames,
              app.runtime().files().dataDir().string().c_str());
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
  return RunHeadless(*cl);
}
