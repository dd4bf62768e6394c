/*
 * Builds Values by reducing each primitive to one 64-bit pattern, which lets a single small layout
 * and a bitwise comparison serve all types. The factories for primitives go through FromBits, and
 * the float accessors turn the pattern back.
 */
#include "lib/nrbf/value.h"

#include <cstring>

namespace voxelle::nrbf {

namespace {
// std::bit_cast, which the browser build's standard library lacks.
template <class To, class From>
To BitCopy(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  // Copying the bytes is the defined way to reinterpret them; reading through a cast pointer would
  // break the aliasing rules.
  std::memcpy(&to, &from, sizeof to);
  return to;
}
}  // namespace

Value Value::Ref(ObjectId id, std::uint32_t index) {
  Value v;
  v.kind_ = ValueKind::Ref;
  // The id goes through unsigned storage, and ref_id() casts it back, so negative ids survive.
  v.aux_ = static_cast<std::uint32_t>(id);
  v.bits_ = index;
  return v;
}

// Takes the pattern as it is, so the caller has to supply signed values already sign-extended.
Value Value::FromBits(PrimitiveType type, std::uint64_t bits) {
  Value v;
  v.kind_ = ValueKind::Primitive;
  v.type_ = type;
  v.bits_ = bits;
  return v;
}

Value Value::Boolean(bool v) { return FromBits(PrimitiveType::Boolean, v ? 1 : 0); }
Value Value::Byte(std::uint8_t v) { return FromBits(PrimitiveType::Byte, v); }
// Widening to int64 first repeats the sign bit: -1 is stored as 64 one bits, not as 0xFF.
Value Value::SByte(std::int8_t v) { return FromBits(PrimitiveType::SByte, static_cast<std::uint64_t>(std::int64_t{v})); }
Value Value::Char(char32_t v) { return FromBits(PrimitiveType::Char, v); }
Value Value::Int16(std::int16_t v) { return FromBits(PrimitiveType::Int16, static_cast<std::uint64_t>(std::int64_t{v})); }
Value Value::UInt16(std::uint16_t v) { return FromBits(PrimitiveType::UInt16, v); }
Value Value::Int32(std::int32_t v) { return FromBits(PrimitiveType::Int32, static_cast<std::uint64_t>(std::int64_t{v})); }
Value Value::UInt32(std::uint32_t v) { return FromBits(PrimitiveType::UInt32, v); }
Value Value::Int64(std::int64_t v) { return FromBits(PrimitiveType::Int64, static_cast<std::uint64_t>(v)); }
Value Value::UInt64(std::uint64_t v) { return FromBits(PrimitiveType::UInt64, v); }
// The pattern sits in the low 32 bits. As values compare by bits, 0.0 and -0.0 differ, while two
// NaNs with the same pattern are equal.
Value Value::Single(float v) { return FromBits(PrimitiveType::Single, BitCopy<std::uint32_t>(v)); }
Value Value::Double(double v) { return FromBits(PrimitiveType::Double, BitCopy<std::uint64_t>(v)); }
Value Value::TimeSpan(std::int64_t ticks) { return FromBits(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)); }
Value Value::DateTime(std::uint64_t raw) { return FromBits(PrimitiveType::DateTime, raw); }

// Narrowed to 32 bits first, since BitCopy demands equal sizes.
float Value::AsSingle() const { return BitCopy<float>(static_cast<std::uint32_t>(bits_)); }
double Value::AsDouble() const { return BitCopy<double>(bits_); }

}  // namespace voxelle::nrbf
