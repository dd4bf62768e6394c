/*
 * Maps object ids to graph indices through two flat tables, one for ids from 0 up and one for
 * negative ids, with a hash map for ids too sparse to justify table space.
 */
#include "lib/nrbf/id_index.h"

namespace voxelle::nrbf {

namespace {
// Widening before the negation keeps the smallest int32 from overflowing; it gives slot
// 2147483648.
std::uint64_t Slot(std::int32_t id) {
  return id >= 0 ? static_cast<std::uint64_t>(id) : static_cast<std::uint64_t>(-static_cast<std::int64_t>(id));
}
}  // namespace

std::uint32_t IdIndex::Find(std::int32_t id) const {
  const std::vector<std::uint32_t>& table = id >= 0 ? positive_ : negative_;
  const std::uint64_t slot = Slot(id);
  // An id stored in the map early on can later fall inside a grown table, so an empty slot does
  // not yet mean the id is missing.
  if (slot < table.size() && table[slot] != kMissing) return table[slot];
  const auto it = others_.find(id);
  return it == others_.end() ? kMissing : it->second;
}

void IdIndex::Insert(std::int32_t id, std::uint32_t index) {
  std::vector<std::uint32_t>& table = id >= 0 ? positive_ : negative_;
  const std::uint64_t slot = Slot(id);
  ++count_;
  // Flat tables grow only as far as the number of objects justifies.
  if (slot < table.size() || slot <= 4 * count_ + 64) {
    // The first insert with id 1 has a limit of 68 and makes a table of 18 slots.
    if (slot >= table.size()) table.resize(static_cast<std::size_t>(slot) * 2 + 16, kMissing);
    table[slot] = index;
    return;
  }
  others_.emplace(id, index);
}

}  // namespace voxelle::nrbf
