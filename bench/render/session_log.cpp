// A player's session in the window at 1280x720, frame by frame: the menu,
// then several levels entered and won with their shortest solutions (each
// roll a real drag), a few seconds on each victory panel. Every frame is
// timed from its start to the rasterizer being done with it (vsync off),
// and labelled with what happened in it (a level entered, a win, the first
// frames of a level). Prints the median frame, the longest frames with
// their labels, and the longest against the median (target: at most 1.5x).
// Beside the wall time, each frame's CPU time on the main thread: a shader
// compiled on first use (llvmpipe compiles there) or a picture painted
// shows in it, while the load of a shared machine mostly does not.
//
//   DISPLAY=:1 build/bench/render/session_log [LEVEL...]   (default w1.1 w1.2 w2.4 and the largest)
#include <SDL2/SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchLevels.h"
#include "GameRig.h"
#include "engine/platform/sdl/WindowApp.h"
#include "game/app/WindowPlatform.h"
#include "engine/render/Gl.h"
#include "game/core/GameManager.h"
#include "game/devtools/Autoplay.h"
#include "game/solver/LevelSolver.h"

using namespace voxelle;
using namespace voxelle::bench;

namespace {

struct Frame {
  double ms;
  double cpuMs;  // the main thread's
  double startS;  // CLOCK_MONOTONIC, to find the frame in `perf record -k CLOCK_MONOTONIC`
  std::string what;
};

double MonotonicS() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

class FrameLog {
 public:
  explicit FrameLog(WindowApp& app) : app_(app) {}
  // What the next frame is labelled with (once).
  void Mark(std::string what) { pending_ = std::move(what); }
  void Step() {
    const GameState before = GameManager::gameState;
    const auto t = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuMs();
    const double startS = MonotonicS();
    app_.Step();
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    const double cpuMs = ThreadCpuMs() - cpu;
    std::string what = std::move(pending_);
    pending_.clear();
    if (GameManager::gameState != before && GameManager::gameState == GameState::Win) what += what.empty() ? "win" : ", win";
    frames_.push_back({ms, cpuMs, startS, what.empty() ? context_ : what});
  }
  void Run(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void SetContext(std::string c) { context_ = std::move(c); }
  const std::vector<Frame>& frames() const { return frames_; }

 private:
  WindowApp& app_;
  std::vector<Frame> frames_;
  std::string pending_, context_;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const BenchWorlds worlds = LoadBenchWorlds(0, 0);
  std::vector<std::string> levels;
  for (int i = 1; i < argc; ++i) levels.emplace_back(argv[i]);
  if (levels.empty()) levels = {"w1.1", "w1.2", "w2.4", worlds.largest.name};
  // Solved before the window opens: the solver runs a game of its own.
  std::vector<std::string> solutions;
  for (const std::string& name : levels) {
    const auto level = worlds.Find(name);
    LevelSolver::Options o;
    o.allCoins = false;
    const auto solved = level ? LevelSolver::Solve(level, o) : LevelSolver::Result{};
    if (!solved.solved) {
      std::fprintf(stderr, "session_log: %s has no solution (%s)\n", name.c_str(), solved.error.c_str());
      return 1;
    }
    solutions.push_back(solved.moves);
  }
  ScratchDir dir;
  WindowOptions o;
  o.size = {1280, 720};
  o.runtime.dataDir = dir.path;
  o.fixedFrameTime = 1.f / 60.f;
  WindowApp app(o);
  if (!app.ok()) {
    std::fprintf(stderr, "session_log: %s\n", app.error().c_str());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  GameRig rig(app.runtime(), worlds.worlds, {.interface = true, .platform = WindowPlatform(app)});
  FrameLog log(app);
  log.Mark("first frame");
  log.SetContext("menu");
  log.Run(90);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    log.SetContext(levels[i] + " playing");
    log.Mark("enter " + levels[i]);
    if (!GameRig::Enter(levels[i])) {
      std::fprintf(stderr, "session_log: %s did not start\n", levels[i].c_str());
      return 1;
    }
    for (int f = 0; f < 600 && !rig.ReadyForInput(); ++f) log.Step();
    Autoplay play(app.runtime(), [&log] { log.Step(); }, *rig.game.camera, *rig.game.player);
    const auto out = play.Play(levels[i], solutions[i]);
    if (out.result != "win") std::fprintf(stderr, "session_log: %s ended %s\n", levels[i].c_str(), out.result.c_str());
    log.SetContext(levels[i] + " victory panel");
    log.Run(240);
  }
  const auto& frames = log.frames();
  // The very first frame is start-up (startup_bench measures it), not a hitch.
  std::vector<double> ms;
  for (std::size_t i = 1; i < frames.size(); ++i) ms.push_back(frames[i].ms);
  const double median = Median(ms);
  std::vector<std::size_t> order;
  for (std::size_t i = 1; i < frames.size(); ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return frames[a].ms > frames[b].ms; });
  std::printf("GL: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::printf("%zu frames; first frame %.1f ms; median %.2f ms\n", frames.size(), frames[0].ms, median);
  std::printf("longest frames:\n");
  for (std::size_t k = 0; k < std::min<std::size_t>(10, order.size()); ++k) {
    const Frame& f = frames[order[k]];
    std::printf("  #%-5zu %7.2f ms  %.2fx  %s\n", order[k], f.ms, f.ms / median, f.what.c_str());
  }
  if (!order.empty())
    std::printf("longest / median: %.2fx (target 1.5x)\n", frames[order[0]].ms / median);
  // The same by the main thread's CPU time, with each frame's place in its level.
  std::vector<double> cpu;
  for (std::size_t i = 1; i < frames.size(); ++i) cpu.push_back(frames[i].cpuMs);
  const double cpuMedian = Median(cpu);
  std::vector<std::size_t> byCpu = order;
  std::sort(byCpu.begin(), byCpu.end(), [&](std::size_t a, std::size_t b) { return frames[a].cpuMs > frames[b].cpuMs; });
  std::printf("main thread CPU: median %.2f ms; longest:\n", cpuMedian);
  for (std::size_t k = 0; k < std::min<std::size_t>(10, byCpu.size()); ++k) {
    const Frame& f = frames[byCpu[k]];
    std::size_t since = byCpu[k];
    while (since > 0 && frames[since].what.find("enter") == std::string::npos) --since;
    std::printf("  #%-5zu %7.2f ms CPU (%.2fx)  %7.2f ms wall  %s, frame %zu of the level, at %.6f s\n", byCpu[k],
                f.cpuMs, f.cpuMs / cpuMedian, f.ms, f.what.c_str(), byCpu[k] - since, f.startS);
  }
  if (!byCpu.empty())
    std::printf("longest / median CPU: %.2fx (target 1.5x)\n", frames[byCpu[0]].cpuMs / cpuMedian);
  // The moments a hitch would come from, whatever the load does to the rest.
  std::printf("events (the frame and the next two):\n");
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const std::string& w = frames[i].what;
    if (w.find("enter") == std::string::npos && w.find("win") == std::string::npos) continue;
    std::printf("  #%-5zu %-22s", i, w.c_str());
    for (std::size_t k = i; k < std::min(frames.size(), i + 3); ++k)
      std::printf(" %6.2f ms (%.2fx, CPU %.2f)", frames[k].ms, frames[k].ms / median, frames[k].cpuMs);
    std::printf("\n");
  }
  // Levels differ in cost: each level's longest frame against its own median too.
  std::printf("per level (entry, play and victory panel):\n");
  for (const std::string& name : levels) {
    std::vector<double> own;
    double longest = 0;
    std::string where;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      if (frames[i].what.find(name) == std::string::npos) continue;
      own.push_back(frames[i].ms);
      if (frames[i].ms > longest) longest = frames[i].ms, where = frames[i].what;
    }
    const double m = Median(own);
    std::printf("  %-6s median %6.2f ms, longest %6.2f ms (%.2fx) %s\n", name.c_str(), m, longest,
                m > 0 ? longest / m : 0, where.c_str());
  }
  return 0;
}
