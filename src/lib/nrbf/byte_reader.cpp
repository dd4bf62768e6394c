/*
 * Decodes little-endian integers, length-prefixed strings and counts from a byte span, moving one
 * shared position forward. Reads check the bytes left before touching the buffer. The first error
 * sticks and makes later reads fail, so callers can do several reads and test only the last.
 */
#include "lib/nrbf/byte_reader.h"

#include "lib/nrbf/utf8.h"

namespace voxelle::nrbf {

void ByteReader::Fail(std::string message) { FailAt(pos_, std::move(message)); }

void ByteReader::FailAt(std::size_t offset, std::string message) {
  if (!error_) error_ = MakeError(offset, std::move(message));
}

// Reached when the inline check in Need fails. After an earlier error it returns quietly, since
// the message would be dropped anyway.
bool ByteReader::NeedSlow(std::size_t count, const char* what) {
  if (failed()) return false;
  if (count <= remaining()) return true;
  Fail(std::string("truncated: ") + what + " needs " + std::to_string(count) + " bytes, " +
       std::to_string(remaining()) + " left");
  return false;
}

// The first byte is the lowest: 34 12 with width 2 gives 0x1234. A width above 8 would shift past
// the 64-bit value.
std::optional<std::uint64_t> ByteReader::Unsigned(std::size_t width, const char* what) {
  if (!Need(width, what)) return std::nullopt;
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
  pos_ += width;
  return v;
}

std::optional<std::uint64_t> ByteReader::U64(const char* what) { return Unsigned(8, what); }

// The span points into the input buffer. An empty result means either failure or a count of 0;
// failed() tells them apart.
std::span<const std::uint8_t> ByteReader::Take(std::size_t count) {
  if (!Need(count, "data")) return {};
  auto out = bytes_.subspan(pos_, count);
  pos_ += count;
  return out;
}

std::optional<std::uint32_t> ByteReader::StringLength(const char* what) {
  const std::size_t start = pos_;
  if (!failed() && remaining() > 0 && bytes_[pos_] < 0x80) return bytes_[pos_++];  // the usual one-byte prefix
  std::uint32_t length = 0;
  for (int i = 0; i < 5; ++i) {
    const auto b = U8(what);
    if (!b) return std::nullopt;
    // The fifth byte supplies bits 28 to 30, so only its low three bits may be set.
    if (i == 4 && (*b & 0xF8) != 0) {
      FailAt(start, std::string("length prefix of ") + what + " exceeds 2147483647");
      return std::nullopt;
    }
    // Each byte adds seven bits, low group first: AC 02 gives 44 + (2 << 7) = 300.
    length |= std::uint32_t{static_cast<std::uint8_t>(*b & 0x7F)} << (7 * i);
    if ((*b & 0x80) == 0) return length;
  }
  FailAt(start, std::string("length prefix of ") + what + " is longer than 5 bytes");
  return std::nullopt;
}

std::optional<std::string> ByteReader::String(const char* what) {
  const auto length = StringLength(what);
  if (!length || !Need(*length, what)) return std::nullopt;
  const std::size_t start = pos_;
  const std::string_view view(reinterpret_cast<const char*>(bytes_.data() + pos_), *length);
  pos_ += *length;
  // The position is already past the text, so the error uses the saved start.
  if (!IsValidUtf8(view)) {
    FailAt(start, std::string(what) + " is not valid UTF-8");
    return std::nullopt;
  }
  return std::string(view);
}

std::optional<std::int32_t> ByteReader::Count(const char* what, std::size_t min_item_size) {
  const std::size_t start = pos_;
  const auto n = I32(what);
  if (!n) return std::nullopt;
  if (*n < 0) {
    FailAt(start, std::string(what) + " is negative (" + std::to_string(*n) + ")");
    return std::nullopt;
  }
  // The product is taken in 64 bits. A count of 1000 with 4-byte items needs 4000 bytes and fails
  // if only 100 follow the count.
  if (static_cast<std::uint64_t>(*n) * min_item_size > remaining()) {
    FailAt(start, std::string(what) + " of " + std::to_string(*n) + " exceeds the " + std::to_string(remaining()) +
                      " bytes left (truncated or corrupt)");
    return std::nullopt;
  }
  return n;
}

}  // namespace voxelle::nrbf
