#include "game/solver/LevelSolver.h"

#include <chrono>
#include <unordered_set>
#include <vector>

#include "game/solver/SearchTree.h"
#include "game/solver/StateKeyHash.h"

namespace voxelle {

LevelSolver::Result LevelSolver::Solve(std::shared_ptr<Template> level, const Options& options) {
  const auto began = std::chrono::steady_clock::now();
  Result out;
  LevelSession session(std::move(level), options.session);
  if (!session.ready()) {
    out.error = "the level does not come to rest after it starts";
    return out;
  }
  out.coinCount = session.coinCount();

  std::unordered_set<StateKeyHash, StateKeyHasher> seen;
  SearchTree tree;
  seen.insert(StateKeyHash::Of(session.Key()));
  // One layer of full states at a time: only the frontier is kept whole.
  std::vector<std::pair<int, LevelSession::State>> layer{{0, session.Capture()}}, next;

  auto done = [&] { return out.solved && (out.allCoinsSolved || !options.allCoins); };
  while (!layer.empty() && !done() && !out.capped) {
    next.clear();
    for (const auto& [index, state] : layer) {
      for (char m : kSearchRolls) {
        if (!session.Restore(state)) {
          out.error = "a snapshot could not be restored";
          return out;
        }
        const LevelSession::Roll roll = session.Play(m);
        ++out.rolls;
        if (roll == LevelSession::Roll::Win) {
          if (!out.solved) {
            out.solved = true;
            out.moves = tree.PathTo(index) + m;
          }
          if (!out.allCoinsSolved && session.coins() >= out.coinCount) {
            out.allCoinsSolved = true;
            out.allCoinsMoves = tree.PathTo(index) + m;
          }
          continue;
        }
        if (roll == LevelSession::Roll::Stuck) ++out.stuck;
        if (roll != LevelSession::Roll::Settled) continue;
        if (!seen.insert(StateKeyHash::Of(session.Key())).second) continue;
        next.emplace_back(tree.Add(index, m), session.Capture());
        if (tree.size() >= options.maxStates) {
          out.capped = true;
          break;
        }
      }
      if (done() || out.capped) break;
    }
    layer.swap(next);
  }
  out.exhausted = layer.empty() && !out.capped && !done();
  out.states = tree.size();
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return out;
}

}  // namespace voxelle
