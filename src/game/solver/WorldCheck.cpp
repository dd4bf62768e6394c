#include "game/solver/WorldCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/hints/Checkpoint.h"
#include "game/hints/HintSystem.h"
#include "game/level/CharacterReward.h"
#include "game/level/Coin.h"
#include "game/level/EndPoint.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelLook.h"
#include "game/devtools/Autoplay.h"
#include "game/app/GameScene.h"
#include "game/solver/HiddenPieces.h"
#include "game/solver/LevelSearch.h"

namespace voxelle {

namespace {

template <typename T>
std::vector<const T*> InTemplate(const Template& t) {
  std::vector<const T*> found;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    for (const auto& c : o.components())
      if (const auto* x = dynamic_cast<const T*>(c.get())) found.push_back(x);
    for (const auto& ch : o.children()) walk(*ch);
  };
  walk(t.root());
  return found;
}

// A shortest win that comes back to where it started within this many rolls
// spends them waiting for the level's movers.
constexpr int kOpeningRolls = 4;

std::string Key(const LevelData& d) { return d.worldName + "." + d.levelName; }

// Where the exit of each level must lead: the next level, the next world's
// first, and from the very last level nowhere (back to the world map).
std::string ExpectedNext(const std::vector<World>& worlds, std::size_t w, std::size_t l) {
  if (l + 1 < worlds[w].levels.size()) return worlds[w].name + "." + std::to_string(l + 1);
  if (w + 1 < worlds.size()) return worlds[w + 1].name + ".0";
  return "";
}

struct Replay {
  std::vector<int> passed;  // hint numbers of the checkpoints, in the order the cube meets them
  bool won = false;
  int waitedUntil = 0;      // the cube stood on its start cell again after this many rolls
};

Vec3 Cell(const SceneObject& o) {
  const Vec3 p = o.transform().position();
  return {std::round(p.x), std::round(p.y), std::round(p.z)};
}

// Replays moves at the real frame rate, roll by roll, watching where the
// checkpoints are met and whether the moves begin by rolling out and back.
Replay ReplayMoves(const std::shared_ptr<Template>& level, const std::string& moves) {
  LevelSession session(level, {1.f / 60.f, 4000});
  Replay out;
  if (!session.ready()) return out;
  const Vec3 start = Cell(*session.game().player);
  auto passedNow = [&] {
    for (const auto& c : HintSystem::Instance()->checkpoints)
      if (c && c->IsPassed() && std::find(out.passed.begin(), out.passed.end(), c->orderID) == out.passed.end())
        out.passed.push_back(c->orderID);
  };
  int rolls = 0;
  for (char m : moves) {
    const auto roll = session.Play(m);
    ++rolls;
    passedNow();
    if (roll == LevelSession::Roll::Win) out.won = true;
    if (roll != LevelSession::Roll::Settled && roll != LevelSession::Roll::Blocked) break;
    if (rolls <= kOpeningRolls && Cell(*session.game().player) == start) out.waitedUntil = rolls;
  }
  return out;
}

bool FollowsHintOrder(const std::vector<int>& passed, int count) {
  // Hints reveal from the highest number down: the cube must meet them so.
  if (int(passed.size()) != count) return false;
  for (int i = 0; i < count; ++i)
    if (passed[std::size_t(i)] != count - 1 - i) return false;
  return true;
}

// The solution and the dead-end map come from one walk over the states.
DeadEndFinder::Result SolveAndMap(const std::shared_ptr<Template>& level, const WorldCheck::Options& options,
                                  WorldCheck::LevelReport& r) {
  DeadEndFinder::Options map;
  map.session = options.solver.session;
  map.maxStates = options.deep ? options.solver.maxStates : options.deadEndStates;
  auto found = LevelSearch::Run(level, &options.solver, &map);
  r.solution = std::move(found.solution);
  return std::move(found.deadEnds);
}

void ReportDeadEnds(DeadEndFinder::Result mapped, const WorldCheck::Options& options, WorldCheck::LevelReport& r) {
  r.deadEnds = std::move(mapped);
  if (!r.deadEnds.error.empty()) r.problems.push_back(r.deadEnds.error);
  if (r.deadEnds.capped && options.deep) r.problems.push_back("more states than the dead-end search may map");
}

void CheckLevel(const World& world, std::size_t w, std::size_t l, const std::vector<World>& worlds,
                const WorldCheck::Options& options, WorldCheck::LevelReport& r) {
  const auto& level = world.levels[l];
  const auto infos = InTemplate<LevelInfo>(*level);
  r.name = infos.empty() ? "" : infos.front()->displayName;
  if (!infos.empty() && !infos.front()->sourceFile.empty())
    for (auto& hidden : HiddenPieces::In(infos.front()->sourceFile)) r.problems.push_back(std::move(hidden));
  r.coins = int(InTemplate<Coin>(*level).size());
  r.checkpoints = int(InTemplate<Checkpoint>(*level).size());
  r.figures = int(InTemplate<CharacterReward>(*level).size());
  if (r.coins < WorldCheck::kMinCoins) r.problems.push_back("has " + std::to_string(r.coins) + " coins, fewer than 3");
  if (r.checkpoints < WorldCheck::kMinCheckpoints)
    r.problems.push_back("has " + std::to_string(r.checkpoints) + " checkpoints, fewer than 3");

  const auto exits = InTemplate<EndPoint>(*level);
  const std::string expected = ExpectedNext(worlds, w, l);
  for (const EndPoint* e : exits) {
    const std::string next = e->nextLevel.worldName.empty() ? "" : Key(e->nextLevel);
    if (next != expected)
      r.problems.push_back("exit leads to '" + next + "', expected '" + (expected.empty() ? "the world map" : expected) + "'");
  }
  if (exits.empty()) r.problems.push_back("has no exit");

  DeadEndFinder::Result mapped = SolveAndMap(level, options, r);
  const auto& s = r.solution;
  if (!s.error.empty()) {
    r.problems.push_back(s.error);
    return;
  }
  if (!s.solved) {
    r.problems.push_back(s.capped ? "no win within the search limit" : "cannot be won");
    return;
  }
  if (!s.allCoinsSolved) r.problems.push_back(s.capped ? "no all-coins win within the search limit" : "cannot be won with every coin");
  // The victory panel measures the player's rolls against the par the file gives.
  const int filePar = infos.empty() ? 0 : infos.front()->par;
  const int shortest = int(s.moves.size());
  if (filePar == 0)
    r.problems.push_back("gives no par (the shortest win takes " + std::to_string(shortest) + " rolls)");
  else if (filePar != shortest)
    r.problems.push_back("gives par " + std::to_string(filePar) + ", but the shortest win takes " + std::to_string(shortest) +
                         " rolls");

  const Replay replayed = ReplayMoves(level, s.moves);
  if (!replayed.won) r.problems.push_back("the solution " + s.moves + " does not win when replayed at 60 frames a second");
  if (replayed.waitedUntil > 0)
    r.notes.push_back("par opens with a wait: the cube is back on its start cell after " +
                      s.moves.substr(0, std::size_t(replayed.waitedUntil)));
  std::vector<int> passed = replayed.passed;
  if (!FollowsHintOrder(passed, r.checkpoints) && s.allCoinsSolved) passed = ReplayMoves(level, s.allCoinsMoves).passed;
  if (!FollowsHintOrder(passed, r.checkpoints))
    r.problems.push_back("checkpoints are not met along the shortest path in hint order (met:" +
                         [&] {
                           std::string t;
                           for (int id : passed) t += " " + std::to_string(id);
                           return t;
                         }() +
                         ")");

  // The autoplay plays as a player does, drag by drag; it must agree.
  LevelSession replay(level, {1.f / 60.f, 4000});
  if (replay.ready()) {
    const auto outcome =
        Autoplay(replay.app(), *replay.game().camera, *replay.game().player).Play(r.key, s.moves);
    if (outcome.result != "win") r.problems.push_back("the autoplay does not win with " + s.moves + ": " + outcome.result);
  }
  ReportDeadEnds(std::move(mapped), options, r);
}

}  // namespace

bool WorldCheck::Report::ok() const {
  if (!problems.empty()) return false;
  return std::all_of(levels.begin(), levels.end(), [](const LevelReport& l) { return l.problems.empty(); });
}

WorldCheck::Report WorldCheck::Run(const std::filesystem::path& dataDir, const Options& options,
                                   const Progress& progress) {
  Report report;
  LevelLook look;
  auto catalogue = WorldCatalogue::Load(dataDir / "worlds", look);
  report.problems = catalogue.errors;
  if (catalogue.worlds.empty()) report.problems.push_back("no worlds in " + (dataDir / "worlds").string());
  const auto& worlds = catalogue.worlds;
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    int figures = 0;
    std::size_t previousPar = 0;  // of the level before, in this world; 0: none solved yet
    for (std::size_t l = 0; l < worlds[w].levels.size(); ++l) {
      LevelReport r;
      r.key = worlds[w].name + "." + std::to_string(l);
      if (!worlds[w].levels[l]) {
        r.problems.push_back("does not load");
      } else if (!worlds[w].levels[l].get()) {
        r.problems.push_back("could not be built");
      } else {
        CheckLevel(worlds[w], w, l, worlds, options, r);
      }
      // A world should grow harder as it goes: a shorter par than the level
      // before usually means one of the two is in the wrong slot.
      if (r.solution.solved) {
        const std::size_t par = r.solution.moves.size();
        if (par < previousPar)
          r.notes.push_back("par " + std::to_string(par) + " is below the previous level's " +
                            std::to_string(previousPar));
        previousPar = par;
      }
      figures += r.figures;
      if (progress) progress(r);
      report.levels.push_back(std::move(r));
    }
    if (figures == 0) report.problems.push_back("world " + worlds[w].name + " has no character figure");
  }
  return report;
}

}  // namespace voxelle
