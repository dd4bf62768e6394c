#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace voxelle {

// The rolls every search tries from each state, in the order it tries them.
inline constexpr char kSearchRolls[] = {'U', 'D', 'L', 'R'};

// The tree a breadth-first search over a level's states grows: each state
// remembers the state and the roll that first reached it, so a shortest way
// to any state can be read back. State 0 is the start.
class SearchTree {
 public:
  SearchTree() : nodes_{{-1, 0}} {}

  // Records a state first reached from `parent` by `roll`; returns its number.
  int Add(int parent, char roll) {
    nodes_.push_back({parent, roll});
    return int(nodes_.size() - 1);
  }
  long size() const { return long(nodes_.size()); }

  // The rolls from the start to `state`.
  std::string PathTo(int state) const {
    std::string path;
    for (int i = state; i > 0; i = nodes_[std::size_t(i)].parent) path += nodes_[std::size_t(i)].roll;
    return {path.rbegin(), path.rend()};
  }

 private:
  struct Node {
    int parent;
    char roll;
  };
  std::vector<Node> nodes_;
};

}  // namespace voxelle
