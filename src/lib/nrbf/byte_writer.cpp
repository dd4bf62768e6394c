/*
 * Appends integers, strings and raw bytes to a growing buffer in the layout that ByteReader
 * decodes.
 */
#include "lib/nrbf/byte_writer.h"

namespace voxelle::nrbf {

void ByteWriter::Unsigned(std::uint64_t v, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::String(std::string_view utf8) {
  auto length = static_cast<std::uint32_t>(utf8.size());
  // The high bit marks that another group follows: 300 becomes AC 02.
  while (length >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(length));
  Raw(utf8);
}

void ByteWriter::Raw(std::string_view bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

}  // namespace voxelle::nrbf
