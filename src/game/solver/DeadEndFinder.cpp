#include "game/solver/DeadEndFinder.h"

#include <chrono>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/solver/SearchTree.h"
#include "game/solver/StateKeyHash.h"

namespace voxelle {

namespace {

// What the backward walk needs of each state, beside the search tree.
struct Arrivals {
  bool wins = false;        // one roll from here wins
  std::vector<int> before;  // states with a roll into this one
};

// Marks every state from which some sequence of rolls reaches a win, by
// walking the rolls backwards from the states one roll short of one.
std::vector<bool> CanWin(const std::vector<Arrivals>& arrivals) {
  std::vector<bool> can(arrivals.size(), false);
  std::vector<int> todo;
  for (std::size_t i = 0; i < arrivals.size(); ++i)
    if (arrivals[i].wins) {
      can[i] = true;
      todo.push_back(int(i));
    }
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    for (int b : arrivals[std::size_t(i)].before)
      if (!can[std::size_t(b)]) {
        can[std::size_t(b)] = true;
        todo.push_back(b);
      }
  }
  return can;
}

}  // namespace

DeadEndFinder::Result DeadEndFinder::Find(std::shared_ptr<Template> level, const Options& options) {
  const auto began = std::chrono::steady_clock::now();
  Result out;
  LevelSession session(std::move(level), options.session);
  if (!session.ready()) {
    out.error = "the level does not come to rest after it starts";
    return out;
  }
  std::unordered_map<StateKeyHash, int, StateKeyHasher> index;
  SearchTree tree;
  std::vector<Arrivals> arrivals(1);
  index.emplace(StateKeyHash::Of(session.Key()), 0);
  // Breadth first, so the first dead state found by number has a shortest path.
  std::vector<std::pair<int, LevelSession::State>> layer{{0, session.Capture()}}, next;
  while (!layer.empty() && !out.capped) {
    next.clear();
    for (const auto& [from, state] : layer) {
      for (char m : kSearchRolls) {
        if (!session.Restore(state)) {
          out.error = "a snapshot could not be restored";
          return out;
        }
        const LevelSession::Roll roll = session.Play(m);
        if (roll == LevelSession::Roll::Win) arrivals[std::size_t(from)].wins = true;
        if (roll != LevelSession::Roll::Settled) continue;
        const auto [it, added] = index.emplace(StateKeyHash::Of(session.Key()), int(tree.size()));
        if (added) {
          tree.Add(from, m);
          arrivals.emplace_back();
          next.emplace_back(it->second, session.Capture());
        }
        arrivals[std::size_t(it->second)].before.push_back(from);
      }
      if (tree.size() >= options.maxStates) {
        out.capped = true;
        break;
      }
    }
    layer.swap(next);
  }
  out.states = tree.size();
  const std::vector<bool> can = CanWin(arrivals);
  for (std::size_t i = 0; i < arrivals.size(); ++i) {
    if (can[i]) continue;
    if (out.deadStates++ == 0) out.intoDeadEnd = tree.PathTo(int(i));
  }
  // A capped map has states whose rolls were never tried: they only look dead.
  if (out.capped) out.intoDeadEnd.clear();
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return out;
}

}  // namespace voxelle
