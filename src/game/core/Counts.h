#pragma once
#include <climits>

namespace voxelle {

// Adds to a stored count (coins, revives, hints) without leaving the int
// range: a save that holds the largest count stays there instead of wrapping
// to a negative balance.
inline int SaturatingAdd(int count, int amount) {
  const long long sum = static_cast<long long>(count) + amount;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

}  // namespace voxelle
