#include "engine/core/Random.h"

namespace voxelle {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  const std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
  s_[0] = std::uint32_t(a);
  s_[1] = std::uint32_t(a >> 32);
  s_[2] = std::uint32_t(b);
  s_[3] = std::uint32_t(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::NextU32() {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
  std::uint64_t v;
  do v = NextU32();
  while (v >= limit);
  return int(std::int64_t(minInclusive) + std::int64_t(v % span));
}

float Random::Range(float min, float max) {
  const double u = double(NextU32()) / 4294967295.0;  // closed [0, 1]
  return float(min + (double(max) - min) * u);
}

}  // namespace voxelle
