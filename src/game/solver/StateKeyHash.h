#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace voxelle {

// 128 bits of a level state's key: two independent 64-bit hashes, so a
// collision that would merge two states is out of reach for any level we
// can search.
struct StateKeyHash {
  std::uint64_t a, b;
  bool operator==(const StateKeyHash&) const = default;

  static StateKeyHash Of(const std::vector<std::uint8_t>& key) {
    std::uint64_t a = 0xcbf29ce484222325ull;  // FNV-1a
    std::uint64_t b = 0x84222325cbf29ce4ull;
    for (std::uint8_t c : key) {
      a = (a ^ c) * 0x100000001b3ull;
      b = (b + c + 1) * 0xff51afd7ed558ccdull;
      b ^= b >> 29;
    }
    return {a, b};
  }
};

struct StateKeyHasher {
  std::size_t operator()(const StateKeyHash& k) const { return std::size_t(k.a ^ (k.b * 0x9E3779B97F4A7C15ull)); }
};

}  // namespace voxelle
