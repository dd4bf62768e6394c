#pragma once
#include <cstdint>

namespace voxelle {

// Seedable random source (xoshiro128**): the same seed gives the same game.
class Random {
 public:
  explicit Random(std::uint64_t seed = 12345) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in the closed range [min, max].
  float Range(float min, float max);
  // Float in [0, 1].
  float Value() { return Range(0.f, 1.f); }

 private:
  std::uint32_t s_[4];
};

}  // namespace voxelle
