#include "game/solver/LevelSearch.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/solver/SearchTree.h"
#include "game/solver/StateKeyHash.h"

namespace voxelle {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// What the backward walk of the map needs of each state, beside the tree.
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

// The walk's state, and what each of its two users has learnt so far.
class Walk {
 public:
  Walk(const LevelSolver::Options* solve, const DeadEndFinder::Options* map, LevelSearch::Result& out)
      : solve_(solve), map_(map), out_(out), solving_(solve != nullptr), mapping_(map != nullptr) {}

  void Run(LevelSession& session) {
    out_.solution.coinCount = session.coinCount();
    index_.emplace(StateKeyHash::Of(session.Key()), 0);
    // One layer of full states at a time: only the frontier is kept whole.
    std::vector<std::pair<int, LevelSession::State>> layer{{0, session.Capture()}}, next;
    while (!layer.empty() && busy()) {
      next.clear();
      for (const auto& [from, state] : layer) {
        for (char m : kSearchRolls) {
          if (!busy()) break;
          if (!session.Restore(state)) return Fail("a snapshot could not be restored");
          Take(session, from, m, session.Play(m), next);
        }
        if (solving_ && Solved()) FinishSolving(false);
        if (mapping_ && tree_.size() >= map_->maxStates) FinishMapping(true);
        if (!busy()) break;
      }
      layer.swap(next);
    }
    if (solving_) FinishSolving(true);
    if (mapping_) FinishMapping(false);
  }

  void Fail(const char* why) {
    if (solve_) out_.solution.error = why;
    if (map_) out_.deadEnds.error = why;
  }

 private:
  bool busy() const { return solving_ || mapping_; }
  bool Solved() const {
    const auto& s = out_.solution;
    return s.solved && (s.allCoinsSolved || !solve_->allCoins);
  }

  void Take(LevelSession& session, int from, char m, LevelSession::Roll roll,
            std::vector<std::pair<int, LevelSession::State>>& next) {
    auto& s = out_.solution;
    if (solving_) ++s.rolls;
    if (roll == LevelSession::Roll::Win) {
      if (mapping_) arrivals_[std::size_t(from)].wins = true;
      if (solving_ && !s.solved) {
        s.solved = true;
        s.moves = tree_.PathTo(from) + m;
      }
      if (solving_ && !s.allCoinsSolved && session.coins() >= s.coinCount) {
        s.allCoinsSolved = true;
        s.allCoinsMoves = tree_.PathTo(from) + m;
      }
      return;
    }
    if (solving_ && roll == LevelSession::Roll::Stuck) ++s.stuck;
    if (roll != LevelSession::Roll::Settled) return;
    const auto [it, added] = index_.emplace(StateKeyHash::Of(session.Key()), int(tree_.size()));
    if (added) {
      tree_.Add(from, m);
      if (mapping_) arrivals_.emplace_back();
      next.emplace_back(it->second, session.Capture());
    }
    if (mapping_) arrivals_[std::size_t(it->second)].before.push_back(from);
    // The solver stops at its limit at once, in the middle of a state.
    if (solving_ && added && tree_.size() >= solve_->maxStates) {
      s.capped = true;
      FinishSolving(false);
    }
  }

  void FinishSolving(bool ranOut) {
    auto& s = out_.solution;
    solving_ = false;
    s.exhausted = ranOut && !s.capped && !Solved();
    s.states = tree_.size();
    s.seconds = SecondsSince(began_);
  }

  void FinishMapping(bool capped) {
    auto& d = out_.deadEnds;
    mapping_ = false;
    d.capped = capped;
    d.states = long(arrivals_.size());
    const std::vector<bool> can = CanWin(arrivals_);
    for (std::size_t i = 0; i < arrivals_.size(); ++i) {
      if (can[i]) continue;
      if (d.deadStates++ == 0) d.intoDeadEnd = tree_.PathTo(int(i));
    }
    // A capped map has states whose rolls were never tried: they only look dead.
    if (d.capped) d.intoDeadEnd.clear();
    const double total = SecondsSince(began_);
    d.seconds = solve_ ? (solving_ ? 0.0 : std::max(0.0, total - out_.solution.seconds)) : total;
  }

  const LevelSolver::Options* solve_;
  const DeadEndFinder::Options* map_;
  LevelSearch::Result& out_;
  bool solving_, mapping_;
  const Clock::time_point began_ = Clock::now();
  std::unordered_map<StateKeyHash, int, StateKeyHasher> index_;
  SearchTree tree_;
  std::vector<Arrivals> arrivals_{1};
};

}  // namespace

LevelSearch::Result LevelSearch::Run(std::shared_ptr<Template> level, const LevelSolver::Options* solve,
                                     const DeadEndFinder::Options* map) {
  Result out;
  if (!solve && !map) return out;
  Walk walk(solve, map, out);
  LevelSession session(std::move(level), solve ? solve->session : map->session);
  if (session.ready()) walk.Run(session);
  else walk.Fail("the level does not come to rest after it starts");
  return out;
}

}  // namespace voxelle
