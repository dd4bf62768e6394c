#pragma once
// Bounds-checked little-endian cursor over an untrusted byte buffer. Every read either succeeds
// or records an error naming the offset; after the first error all reads fail.
#include <cstddef>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "lib/nrbf/error.h"

namespace voxelle::nrbf {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool failed() const { return error_.has_value(); }
  const Error& error() const { return *error_; }

  // Records an error at the current offset (the first one wins).
  void Fail(std::string message);
  void FailAt(std::size_t offset, std::string message);
  // Fails unless `count` bytes remain; `what` names what they would hold.
  bool Need(std::size_t count, const char* what) {
    if (!failed() && count <= remaining()) return true;
    return NeedSlow(count, what);
  }

  std::optional<std::uint8_t> U8(const char* what) {
    if (!Need(1, what)) return std::nullopt;
    return bytes_[pos_++];
  }
  std::optional<std::int32_t> I32(const char* what) {
    if (!Need(4, what)) return std::nullopt;
    std::uint32_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, bytes_.data() + pos_, 4);
    } else {
      for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[pos_ + static_cast<std::size_t>(i)]} << (8 * i);
    }
    pos_ += 4;
    return static_cast<std::int32_t>(v);
  }
  std::optional<std::uint64_t> U64(const char* what);
  // Fixed-width little-endian unsigned value of 1, 2, 4 or 8 bytes.
  std::optional<std::uint64_t> Unsigned(std::size_t width, const char* what);
  // A LengthPrefixedString: 7-bit length prefix (1..5 bytes), then UTF-8.
  std::optional<std::string> String(const char* what);
  // A non-negative Int32 count that must fit in the bytes left, each item taking at least
  // `min_item_size` bytes, so that no allocation exceeds what the file backs.
  std::optional<std::int32_t> Count(const char* what, std::size_t min_item_size);
  std::span<const std::uint8_t> Take(std::size_t count);

 private:
  bool NeedSlow(std::size_t count, const char* what);
  std::optional<std::uint32_t> StringLength(const char* what);

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::optional<Error> error_;
};

}  // namespace voxelle::nrbf
