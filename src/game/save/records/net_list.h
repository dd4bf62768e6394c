#pragma once
// A list with the bookkeeping of .NET's List<T>: its capacity grows 0, 4, 8, 16... and every
// Add bumps the version, so the _items length and _version a .NET build would write are known.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace voxelle {

template <class T>
class NetList {
 public:
  NetList() = default;
  NetList(std::initializer_list<T> items) {
    for (const T& item : items) Add(item);
  }

  // A list as a file recorded it; nullopt when the numbers cannot describe a real list.
  static std::optional<NetList> Restore(std::vector<T> items, std::int32_t capacity, std::int32_t version) {
    if (capacity < 0 || static_cast<std::size_t>(capacity) < items.size()) return std::nullopt;
    NetList list;
    list.items_ = std::move(items);
    list.capacity_ = capacity;
    list.version_ = version;
    return list;
  }

  void Add(T item) {
    if (items_.size() == static_cast<std::size_t>(capacity_)) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    items_.push_back(std::move(item));
    ++version_;
  }

  bool Contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }

  const std::vector<T>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::int32_t capacity() const { return capacity_; }
  std::int32_t version() const { return version_; }

  friend bool operator==(const NetList&, const NetList&) = default;

 private:
  std::vector<T> items_;
  std::int32_t capacity_ = 0;
  std::int32_t version_ = 0;
};

}  // namespace voxelle
