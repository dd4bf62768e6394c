#include "game/solver/LevelSolver.h"

#include <chrono>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/solver/StateKeyHash.h"

namespace voxelle {

namespace {

constexpr char kMoves[] = {'U', 'D', 'L', 'R'};

struct Node {
  int parent;
  char move;
};

std::string PathTo(const std::vector<Node>& nodes, int index, char last) {
  std::string path(1, last);
  for (int i = index; i > 0; i = nodes[std::size_t(i)].parent) path += nodes[std::size_t(i)].move;
  return {path.rbegin(), path.rend()};
}

}  // namespace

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
  std::vector<Node> nodes{{-1, 0}};
  seen.insert(StateKeyHash::Of(session.Key()));
  // One layer of full states at a time: only the frontier is kept whole.
  std::vector<std::pair<int, LevelSession::State>> layer{{0, session.Capture()}}, next;

  auto done = [&] { return out.solved && (out.allCoinsSolved || !options.allCoins); };
  while (!layer.empty() && !done() && !out.capped) {
    next.clear();
    for (const auto& [index, state] : layer) {
      for (char m : kMoves) {
        if (!session.Restore(state)) {
          out.error = "a snapshot could not be restored";
          return out;
        }
        const LevelSession::Roll roll = session.Play(m);
        ++out.rolls;
        if (roll == LevelSession::Roll::Win) {
          if (!out.solved) {
            out.solved = true;
            out.moves = PathTo(nodes, index, m);
          }
          if (!out.allCoinsSolved && session.coins() >= out.coinCount) {
            out.allCoinsSolved = true;
            out.allCoinsMoves = PathTo(nodes, index, m);
          }
          continue;
        }
        if (roll == LevelSession::Roll::Stuck) ++out.stuck;
        if (roll != LevelSession::Roll::Settled) continue;
        if (!seen.insert(StateKeyHash::Of(session.Key())).second) continue;
        nodes.push_back({index, m});
        next.emplace_back(int(nodes.size() - 1), session.Capture());
        if (long(nodes.size()) >= options.maxStates) {
          out.capped = true;
          break;
        }
      }
      if (done() || out.capped) break;
    }
    layer.swap(next);
  }
  out.exhausted = layer.empty() && !out.capped && !done();
  out.states = long(nodes.size());
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return out;
}

}  // namespace voxelle
