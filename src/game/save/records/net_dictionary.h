#pragma once
// A text-keyed dictionary with the bookkeeping of .NET's Dictionary<string, V>: entries keep
// insertion order (as .NET enumerates a dictionary that never had a key removed), every set
// bumps the version, and the bucket count grows through .NET's primes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/save/records/hash_size.h"

namespace voxelle {

template <class V>
class NetDictionary {
 public:
  struct Entry {
    std::string key;
    V value;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // A dictionary as a file recorded it; nullopt on a duplicate key or too few buckets.
  static std::optional<NetDictionary> Restore(std::vector<Entry> entries, std::int32_t version, std::int32_t hash_size) {
    if (hash_size < 0 || static_cast<std::size_t>(hash_size) < entries.size()) return std::nullopt;
    NetDictionary d;
    for (auto& e : entries) {
      if (d.Find(e.key) != nullptr) return std::nullopt;
      d.entries_.push_back(std::move(e));
    }
    d.version_ = version;
    d.hash_size_ = hash_size;
    return d;
  }

  // dict[key] = value: replaces in place or appends.
  void Set(std::string key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
    } else {
      if (entries_.size() == static_cast<std::size_t>(hash_size_)) {
        hash_size_ = hash_size_ == 0 ? dotnet::GetPrime(0) : dotnet::ExpandPrime(hash_size_);
      }
      entries_.push_back(Entry{std::move(key), std::move(value)});
    }
    ++version_;
  }

  const V* Find(std::string_view key) const {
    for (const auto& e : entries_) {
      if (e.key == key) return &e.value;
    }
    return nullptr;
  }
  V* Find(std::string_view key) { return const_cast<V*>(std::as_const(*this).Find(key)); }

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  std::int32_t version() const { return version_; }
  std::int32_t hash_size() const { return hash_size_; }

  friend bool operator==(const NetDictionary&, const NetDictionary&) = default;

 private:
  std::vector<Entry> entries_;
  std::int32_t version_ = 0;
  std::int32_t hash_size_ = 0;
};

}  // namespace voxelle
