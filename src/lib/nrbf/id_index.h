#pragma once
// Object id -> index in the graph. .NET numbers objects densely from 1 (structs from -1
// down), so small ids go in flat tables; any other id, such as a hostile 2e9, in a hash map.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace voxelle::nrbf {

class IdIndex {
 public:
  static constexpr std::uint32_t kMissing = 0xFFFFFFFFu;

  std::uint32_t Find(std::int32_t id) const;
  // The id must not be present yet.
  void Insert(std::int32_t id, std::uint32_t index);

 private:
  std::vector<std::uint32_t> positive_;  // slot id
  std::vector<std::uint32_t> negative_;  // slot -id
  std::unordered_map<std::int32_t, std::uint32_t> others_;
  std::size_t count_ = 0;
};

}  // namespace voxelle::nrbf
