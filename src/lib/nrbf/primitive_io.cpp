/*
 * Reads, checks and writes primitive values. ReadPrimitive hands Char and Decimal to readers of
 * their own, since their size varies, and takes the other types as a fixed number of bytes that is
 * widened to 64 bits and checked. CheckPrimitive applies matching rules to values already in a
 * graph, while WritePrimitive emits a value without checking it.
 */
#include "lib/nrbf/primitive_io.h"

#include <algorithm>
#include <string>

#include "lib/nrbf/utf8.h"

namespace voxelle::nrbf {

std::size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

namespace {

// Moves the value's sign bit up to bit 63 and shifts back arithmetically: 0xFF with width 1
// becomes all ones, which is -1. The width must be 1 to 8, as 0 would shift by 64, which is
// undefined.
std::uint64_t SignExtend(std::uint64_t raw, std::size_t width) {
  const unsigned shift = static_cast<unsigned>(64 - 8 * width);
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(raw << shift) >> shift);
}

bool IsSigned(PrimitiveType type) {
  return type == PrimitiveType::SByte || type == PrimitiveType::Int16 || type == PrimitiveType::Int32 ||
         type == PrimitiveType::Int64 || type == PrimitiveType::TimeSpan;
}

// A .NET Char is one UTF-16 unit, so its UTF-8 form is 1 to 3 bytes and never a surrogate.
std::optional<Value> ReadChar(ByteReader& in) {
  // Remembered so that an error names the first byte of the character, not the place where reading
  // stopped.
  const std::size_t start = in.offset();
  const auto lead = in.U8("Char");
  if (!lead) return std::nullopt;
  const std::size_t n = Utf8SequenceLength(*lead);
  // Four-byte sequences encode code points above U+FFFF, which take two UTF-16 units.
  if (n == 0 || n == 4) {
    in.FailAt(start, "Char does not start a UTF-8 sequence of one UTF-16 unit");
    return std::nullopt;
  }
  std::string seq(1, static_cast<char>(*lead));
  const auto rest = in.Take(n - 1);
  // A short read shows up in the reader's state, so it is tested before the bytes are used.
  if (in.failed()) return std::nullopt;
  seq.append(reinterpret_cast<const char*>(rest.data()), rest.size());
  // The lead byte alone does not rule out bad continuation bytes, overlong forms or surrogates.
  // DecodeUtf8 relies on this check.
  if (!IsValidUtf8(seq)) {
    in.FailAt(start, "Char is not valid UTF-8");
    return std::nullopt;
  }
  return Value::Char(DecodeUtf8(seq));
}

std::optional<Value> ReadDecimal(ByteReader& in, Graph& graph) {
  const std::size_t start = in.offset();
  auto text = in.String("Decimal");
  if (!text) return std::nullopt;
  if (!IsValidDecimalText(*text)) {
    // Quotes at most 40 bytes of the text, so a huge string cannot swell the message.
    in.FailAt(start, "Decimal text '" + text->substr(0, 40) + "' is not a decimal number in range");
    return std::nullopt;
  }
  // The value holds only the index of the text, so it has a meaning only together with this graph.
  return Value::FromBits(PrimitiveType::Decimal, graph.AddDecimalText(std::move(*text)));
}

std::string CheckFixed(Value value) {
  switch (value.primitive_type()) {
    case PrimitiveType::Boolean:
      return value.bits() <= 1 ? "" : "Boolean byte " + std::to_string(value.bits()) + " is neither 0 nor 1";
    case PrimitiveType::DateTime:
      // The top two bits hold the kind and have to be masked off before the ticks are compared.
      return (value.bits() & kDateTimeTicksMask) <= kMaxDateTimeTicks ? "" : "DateTime ticks beyond year 9999";
    default: return "";
  }
}

}  // namespace

bool IsValidDecimalText(std::string_view text) {
  // The largest .NET Decimal, 2^96 - 1.
  static constexpr std::string_view kMax = "79228162514264337593543950335";
  std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  const std::size_t int_start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const std::string_view integral = text.substr(int_start, i - int_start);
  if (integral.empty()) return false;
  if (i < text.size()) {
    // A point needs at least one digit after it, so "1." is refused, as is any other character
    // after the integral digits.
    if (text[i] != '.' || i + 1 == text.size()) return false;
    for (++i; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
    }
  }
  // For "000" the search finds nothing and returns npos; min turns that into the length, which
  // leaves an empty string that counts as zero and passes.
  const std::string_view trimmed = integral.substr(std::min(integral.find_first_not_of('0'), integral.size()));
  // Without leading zeros a shorter number is the smaller one, and at equal length the order of
  // the text is the order of the numbers.
  if (trimmed.size() != kMax.size()) return trimmed.size() < kMax.size();
  return trimmed <= kMax;
}

std::optional<Value> ReadPrimitive(ByteReader& in, PrimitiveType type, Graph& graph) {
  if (type == PrimitiveType::Char) return ReadChar(in);
  if (type == PrimitiveType::Decimal) return ReadDecimal(in, graph);
  const std::size_t width = FixedSize(type);
  // Char and Decimal are already dealt with, so a width of 0 here means a type with no raw form.
  if (width == 0) {
    in.Fail("primitive type " + std::string(Name(type)) + " cannot hold a value");
    return std::nullopt;
  }
  const std::size_t start = in.offset();
  const auto raw = in.Unsigned(width, Name(type).data());
  if (!raw) return std::nullopt;
  // Signed types are widened the same way as in the Value factories, so a value that was read
  // equals one built in code.
  const Value v = Value::FromBits(type, IsSigned(type) ? SignExtend(*raw, width) : *raw);
  if (std::string problem = CheckFixed(v); !problem.empty()) {
    in.FailAt(start, problem);
    return std::nullopt;
  }
  return v;
}

std::string CheckPrimitive(Value value, const Graph& graph) {
  switch (value.primitive_type()) {
    case PrimitiveType::Char: {
      const char32_t c = value.AsChar();
      return (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) ? "Char is not a single UTF-16 unit" : "";
    }
    case PrimitiveType::Decimal:
      return IsValidDecimalText(graph.DecimalText(value)) ? "" : "Decimal text is not a decimal number in range";
    default:
      // Nulls and references carry the type None and end up here.
      if (FixedSize(value.primitive_type()) == 0) return "value has no primitive type";
      return CheckFixed(value);
  }
}

// Expects a value that CheckPrimitive accepts; for a null or a reference the width would be 0.
void WritePrimitive(ByteWriter& out, Value value, const Graph& graph) {
  switch (value.primitive_type()) {
    case PrimitiveType::Char: {
      std::string utf8;
      AppendUtf8(utf8, value.AsChar());
      out.Raw(utf8);
      return;
    }
    case PrimitiveType::Decimal: out.String(graph.DecimalText(value)); return;
    default: out.Unsigned(value.bits(), FixedSize(value.primitive_type())); return;
  }
}

}  // namespace voxelle::nrbf
