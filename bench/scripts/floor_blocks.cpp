// The memory floor of a windowed level: the same kind of window and GL ES 3
// context as the game at 1280x720, and a level file's blocks as plain
// 12-triangle cubes in one instanced call, with the game's surface shader,
// soft shadows from a 2048² map, for a number of frames; nothing else (no
// interface, sounds, scene or physics). memory.sh sets the game's peak
// resident memory against this program's.
//
//   voxelle_floor_blocks LEVEL.json [FRAMES]
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "BareBlocks.h"
#include "FloorWindow.h"
#include "engine/math/Quat.h"
#include "engine/view/RenderMesh.h"

using namespace voxelle;
using namespace voxelle::bench;

namespace {

// One instance per cell of every "block" piece, tinted by its look's colour.
bool ReadBlocks(const char* path, BlockScene& scene, std::string& error) {
  std::ifstream in(path);
  const auto level = nlohmann::json::parse(in, nullptr, false);
  if (level.is_discarded() || !level.contains("pieces")) {
    error = "not a level file";
    return false;
  }
  std::map<std::string, Rgba> palette;
  if (level.contains("palette"))
    for (const auto& [name, hex] : level["palette"].items())
      if (hex.is_string()) palette[name] = Rgba::FromHex(std::uint32_t(std::strtoul(hex.get<std::string>().c_str() + 1, nullptr, 16)));
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const auto& p : level["pieces"]) {
    if (p.value("kind", "") != "block" || !p.contains("at")) continue;
    const auto at = p["at"], to = p.contains("to") ? p["to"] : p["at"];
    const Rgba c = palette.count(p.value("look", "")) ? palette[p.value("look", "")] : Rgba::White();
    for (int x = at[0].get<int>(); x <= to[0].get<int>(); ++x)
      for (int y = at[1].get<int>(); y <= to[1].get<int>(); ++y)
        for (int z = at[2].get<int>(); z <= to[2].get<int>(); ++z) {
          GpuInstance g{};
          const Mat4 model = Mat4::Translation({float(x), float(y), float(z)});
          std::copy(model.m, model.m + 16, g.model);
          g.tint[0] = c.r, g.tint[1] = c.g, g.tint[2] = c.b, g.tint[3] = 1;
          scene.instances.push_back(g);
          lo = {std::min(lo.x, float(x)), std::min(lo.y, float(y)), std::min(lo.z, float(z))};
          hi = {std::max(hi.x, float(x)), std::max(hi.y, float(y)), std::max(hi.z, float(z))};
        }
  }
  if (scene.instances.empty()) {
    error = "no blocks";
    return false;
  }
  scene.boundsMin = lo - Vec3{0.5f, 0.5f, 0.5f};
  scene.boundsMax = hi + Vec3{0.5f, 0.5f, 0.5f};
  // Seen from above and behind, as the game's camera frames a level.
  const Vec3 centre = (scene.boundsMin + scene.boundsMax) * 0.5f;
  const float size = std::max({hi.x - lo.x, hi.z - lo.z, 4.f});
  scene.eye = centre + Vec3{0, size * 0.9f, -size * 0.9f};
  const Quat look = Quat::LookRotation(centre - scene.eye);
  const Mat4 view = Mat4::Scale({1, 1, -1}) * Mat4::TRS(scene.eye, look, Vec3::One()).Inverse();
  scene.viewProj = Mat4::Perspective(40, 1280.f / 720.f, 0.3f, 1000.f) * view;
  scene.sunRotation = Quat::Euler(50, -30, 0);
  scene.toSun = -(scene.sunRotation * Vec3{0, 0, 1});
  scene.mesh = std::make_shared<RenderMesh>("cells");  // replaced by the plain cube
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: voxelle_floor_blocks LEVEL.json [FRAMES]\n");
    return 2;
  }
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
  BlockScene scene;
  std::string error;
  if (!ReadBlocks(argv[1], scene, error)) {
    std::fprintf(stderr, "floor_blocks: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor_blocks: %s\n", SDL_GetError());
    return 1;
  }
  const FloorWindow f = OpenFloorWindow("floor", 1280, 720, SDL_WINDOW_OPENGL);
  if (!f.context) {
    std::fprintf(stderr, "floor_blocks: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = f.window;
  const GlFlavour flavour = f.es ? GlFlavour::Es3 : GlFlavour::Desktop33;
  SDL_GL_SetSwapInterval(0);
  scene.shadowMode = 2;
  scene.shadowMapSize = 2048;
  int status = 0;
  {
    BareBlocks floor;
    if (!floor.Init(flavour, TrueFloorOf(scene), error)) {
      std::fprintf(stderr, "floor_blocks: %s\n", error.c_str());
      status = 1;
    }
    for (int i = 0; status == 0 && i < frames; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      floor.Draw();
      SDL_GL_SwapWindow(w);
    }
    if (status == 0) std::printf("%d blocks, %d frames\n", floor.blockCount(), frames);
  }
  SDL_GL_DeleteContext(f.context);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return status;
}
