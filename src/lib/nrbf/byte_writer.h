#pragma once
// Little-endian output buffer for records.
#include <cstdint>
#include <string_view>
#include <vector>

namespace voxelle::nrbf {

class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void I32(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
  void Unsigned(std::uint64_t v, std::size_t width);
  // LengthPrefixedString: the byte length in 7-bit groups, low group first, then the bytes.
  void String(std::string_view utf8);
  void Raw(std::string_view bytes);

  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace voxelle::nrbf
