/*
 * Validates, decodes and encodes UTF-8 by hand. IsValidUtf8 walks the text and has CheckSequence
 * judge each multi-byte sequence by its lead byte, its continuation bytes and the code point it
 * decodes to. DecodeUtf8 and AppendUtf8 check nothing themselves, so callers validate first.
 */
#include "lib/nrbf/utf8.h"

namespace voxelle::nrbf {

namespace {
bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// Checks the sequence at text[i..] and returns its length, or 0 if malformed.
std::size_t CheckSequence(std::string_view text, std::size_t i) {
  const auto lead = static_cast<std::uint8_t>(text[i]);
  const std::size_t n = Utf8SequenceLength(lead);
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if (!IsContinuation(static_cast<std::uint8_t>(text[i + k]))) return 0;
  }
  if (n == 1) return 1;
  const char32_t cp = DecodeUtf8(text.substr(i, n));
  // The smallest code point that needs each length, indexed by length. The bytes C0 80 decode to
  // 0, which is below 0x80, so this overlong form is refused.
  const char32_t min_for_length[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < min_for_length[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

std::size_t Utf8SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // Continuation bytes and 0xF8 to 0xFF.
  return 0;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII bytes need no further check, which keeps plain text fast.
    if (static_cast<std::uint8_t>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = CheckSequence(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

char32_t DecodeUtf8(std::string_view s) {
  // Goes through uint8_t so that a byte from 0x80 up is not sign-extended.
  const auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<std::uint8_t>(s[k])); };
  switch (s.size()) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    // U+FFFD, the replacement character, for a length that no sequence has.
    default: return 0xFFFD;
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  const auto put = [&](char32_t v) { out.push_back(static_cast<char>(static_cast<std::uint8_t>(v))); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC. A surrogate would be encoded here too, without complaint.
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

}  // namespace voxelle::nrbf
