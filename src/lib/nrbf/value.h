#pragma once
// One member or array element: null, a primitive, or a reference to an object of the graph.
// Kept to 16 bytes because large arrays hold one per element.
#include <cstdint>

#include "lib/nrbf/format.h"

namespace voxelle::nrbf {

using ObjectId = std::int32_t;

enum class ValueKind : std::uint8_t { Null, Primitive, Ref };

class Value {
 public:
  static constexpr std::uint32_t kUnresolved = 0xFFFFFFFFu;

  Value() = default;  // null

  static Value Null() { return Value(); }
  static Value Ref(ObjectId id, std::uint32_t index = kUnresolved);
  // A primitive from its raw 64-bit pattern (see bits()).
  static Value FromBits(PrimitiveType type, std::uint64_t bits);

  static Value Boolean(bool v);
  static Value Byte(std::uint8_t v);
  static Value SByte(std::int8_t v);
  static Value Char(char32_t v);
  static Value Int16(std::int16_t v);
  static Value UInt16(std::uint16_t v);
  static Value Int32(std::int32_t v);
  static Value UInt32(std::uint32_t v);
  static Value Int64(std::int64_t v);
  static Value UInt64(std::uint64_t v);
  static Value Single(float v);
  static Value Double(double v);
  static Value TimeSpan(std::int64_t ticks);
  // Ticks (low 62 bits) and kind (top 2 bits), exactly as stored.
  static Value DateTime(std::uint64_t raw);

  ValueKind kind() const { return kind_; }
  bool IsNull() const { return kind_ == ValueKind::Null; }
  bool IsRef() const { return kind_ == ValueKind::Ref; }
  bool IsPrimitive() const { return kind_ == ValueKind::Primitive; }
  bool Is(PrimitiveType type) const { return IsPrimitive() && type_ == type; }
  PrimitiveType primitive_type() const { return type_; }

  ObjectId ref_id() const { return static_cast<ObjectId>(aux_); }
  std::uint32_t ref_index() const { return static_cast<std::uint32_t>(bits_); }
  void ResolveTo(std::uint32_t index) { bits_ = index; }

  // Raw storage: integers sign- or zero-extended, floats by bit pattern, Char as a code point,
  // Decimal as an index into the graph's decimal texts.
  std::uint64_t bits() const { return bits_; }

  bool AsBool() const { return bits_ != 0; }
  std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits_); }
  std::uint64_t AsUInt64() const { return bits_; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(bits_); }
  float AsSingle() const;
  double AsDouble() const;
  char32_t AsChar() const { return static_cast<char32_t>(bits_); }

  friend bool operator==(const Value& a, const Value& b) {
    return a.kind_ == b.kind_ && a.type_ == b.type_ && a.bits_ == b.bits_ && a.aux_ == b.aux_;
  }

 private:
  std::uint64_t bits_ = 0;
  std::uint32_t aux_ = 0;  // object id of a reference
  ValueKind kind_ = ValueKind::Null;
  PrimitiveType type_ = PrimitiveType::None;
};

}  // namespace voxelle::nrbf
