#pragma once
// UTF-8 checks and conversions for the format's strings and Char values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace voxelle::nrbf {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Length of the UTF-8 sequence a lead byte starts (1..4), or 0 for a byte that cannot lead.
std::size_t Utf8SequenceLength(std::uint8_t lead);

// Decodes one whole sequence (already checked by IsValidUtf8).
char32_t DecodeUtf8(std::string_view sequence);

void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace voxelle::nrbf
