// solve: shortest winning rolls of a level, found by searching its real
// states in the headless game.
#include <cstdio>
#include <filesystem>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/app/GameScene.h"

#include "commands.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLook.h"
#include "game/solver/DeadEndFinder.h"
#include "game/solver/LevelSolver.h"

namespace voxelle::tools {

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: solve LEVEL.json [--all-coins] [--moves-only] [--dead-ends] [--max-states N]\n"
               "       solve LEVEL.json --trace MOVES [--fps N]   play MOVES, one line per roll\n");
  return 2;
}

const char* RollName(LevelSession::Roll r) {
  switch (r) {
    case LevelSession::Roll::Settled: return "settled";
    case LevelSession::Roll::Blocked: return "blocked";
    case LevelSession::Roll::Win: return "win";
    case LevelSession::Roll::Lose: return "lose";
    case LevelSession::Roll::Stuck: return "stuck";
  }
  return "?";
}

// Where the cube stands after each roll: for placing checkpoints and for
// seeing where a sequence goes wrong.
int Trace(const std::shared_ptr<Template>& level, const std::string& moves, float fps) {
  LevelSession s(level, {1.f / fps, 4000});
  if (!s.ready()) {
    std::fprintf(stderr, "solve: the level does not come to rest after it starts\n");
    return 1;
  }
  int n = 0;
  for (char m : moves) {
    const auto roll = s.Play(m);
    const Vec3 p = s.game().player->transform().position();
    std::printf("%3d %c %-8s cube [%g, %g, %g] coins %d/%d\n", ++n, m, RollName(roll), std::round(p.x),
                std::round(p.y - 0.5f), std::round(p.z), s.coins(), s.coinCount());
    if (roll != LevelSession::Roll::Settled && roll != LevelSession::Roll::Blocked) break;
  }
  return 0;
}
// Every reachable state, and those of them with no win ahead.
void PrintDeadEnds(const std::shared_ptr<Template>& level, const LevelSolver::Options& options) {
  DeadEndFinder::Options o;
  o.session = options.session;
  o.maxStates = options.maxStates;
  const auto d = DeadEndFinder::Find(level, o);
  if (!d.error.empty()) std::printf("dead ends: %s\n", d.error.c_str());
  else if (d.capped) std::printf("dead ends: more than %ld states, not mapped\n", d.states);
  else if (d.deadStates == 0) std::printf("dead ends: none in %ld states, %.2f s\n", d.states, d.seconds);
  else
    std::printf("dead ends: %ld of %ld states (%.1f%%) have no win ahead; the first after %s, %.2f s\n", d.deadStates,
                d.states, 100.0 * d.DeadShare(), d.intoDeadEnd.empty() ? "the start" : d.intoDeadEnd.c_str(), d.seconds);
}
}  // namespace

int RunSolve(CommandArgs args) {
  std::string file, trace;
  float fps = 60.f;
  bool allCoins = false, movesOnly = false, deadEnds = false;
  LevelSolver::Options options;
  options.allCoins = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--all-coins") allCoins = true;
    else if (a == "--moves-only") movesOnly = true;
    else if (a == "--dead-ends") deadEnds = true;
    else if (a == "--trace" && i + 1 < args.size()) trace = args[++i];
    else if (a == "--fps" && i + 1 < args.size()) {
      try {
        fps = std::stof(std::string(args[++i]));
      } catch (const std::exception&) {
        return Usage();
      }
      if (!(fps >= 1.f && fps <= 240.f)) return Usage();
    } else if (a == "--max-states" && i + 1 < args.size()) {
      try {
        options.maxStates = std::stol(std::string(args[++i]));
      } catch (const std::exception&) {
        return Usage();
      }
    } else if (!a.starts_with("--") && file.empty()) file = a;
    else return Usage();
  }
  if (file.empty()) return Usage();
  options.allCoins = allCoins;

  LevelLook look;
  auto level = LevelFile::Load(std::filesystem::path(file), look);
  if (!level) {
    std::fprintf(stderr, "solve: %s\n", level.error.c_str());
    return 1;
  }
  if (!trace.empty()) return Trace(level.level, trace, fps);
  const auto r = LevelSolver::Solve(level.level, options);
  if (!r.error.empty()) {
    std::fprintf(stderr, "solve: %s: %s\n", file.c_str(), r.error.c_str());
    return 1;
  }
  const bool found = allCoins ? r.allCoinsSolved : r.solved;
  const std::string& moves = allCoins ? r.allCoinsMoves : r.moves;
  if (movesOnly) {
    if (found) std::printf("%s\n", moves.c_str());
  } else {
    if (r.solved) std::printf("par %zu: %s\n", r.moves.size(), r.moves.c_str());
    else std::printf("no win found\n");
    if (allCoins) {
      if (r.allCoinsSolved)
        std::printf("all %d coins, par %zu: %s\n", r.coinCount, r.allCoinsMoves.size(), r.allCoinsMoves.c_str());
      else std::printf("no win with all %d coins found\n", r.coinCount);
    }
    std::printf("%ld states, %ld rolls%s, %.2f s\n", r.states, r.rolls,
                r.capped ? " (search capped)" : (r.exhausted ? " (every state seen)" : ""), r.seconds);
  }
  if (deadEnds && !movesOnly) PrintDeadEnds(level.level, options);
  if (!found) std::fprintf(stderr, "solve: %s: %s\n", file.c_str(), r.capped ? "search capped" : "not winnable");
  return found ? 0 : 1;
}

}  // namespace voxelle::tools
