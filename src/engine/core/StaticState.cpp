#include "engine/core/StaticState.h"

#include <vector>

namespace voxelle {

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticState::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticState::ResetAll() {
  for (auto& r : Resets()) r();
}

}  // namespace voxelle
