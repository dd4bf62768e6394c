#pragma once
// Builds expected byte streams from annotated rows written straight from the format's record
// layouts, independent of the library's writer.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace voxelle::test {

using Bytes = std::vector<std::uint8_t>;

// "05 01000000": hex digits, spaces ignored.
inline Bytes Hex(std::string_view text) {
  Bytes out;
  int high = -1;
  for (char c : text) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

// Little-endian Int32.
inline Bytes I32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

// LengthPrefixedString: byte length in 7-bit groups (high bit = more), then the UTF-8 bytes.
inline Bytes Lps(std::string_view utf8) {
  Bytes out;
  auto n = static_cast<std::uint32_t>(utf8.size());
  while (n >= 0x80) {
    out.push_back(static_cast<std::uint8_t>((n & 0x7F) | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(n));
  out.insert(out.end(), utf8.begin(), utf8.end());
  return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One row of an annotated table: its bytes and what they are.
struct Row {
  Bytes bytes;
  std::string_view note;
};

inline Bytes Join(std::initializer_list<Row> rows) {
  Bytes out;
  for (const Row& r : rows) out.insert(out.end(), r.bytes.begin(), r.bytes.end());
  return out;
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string TestPath(std::string_view relative) { return std::string(VOXELLE_TEST_DATA_DIR) + "/" + std::string(relative); }

}  // namespace voxelle::test
