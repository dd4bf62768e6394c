/*
 * Classifies the raw type codes of an MS-NRBF stream and turns the enums into text for messages.
 * The range checks take or cast to the raw byte, so a code can be tested before anything relies on
 * it being a real enumerator. The Name overloads also accept values outside their enum and answer
 * with a fixed fallback text. They return views of string literals, which stay valid for the whole
 * run.
 */
#include "lib/nrbf/format.h"

namespace voxelle::nrbf {

// True for the types whose value can follow inline. Code 4 is a hole in the format's numbering,
// and 17 and 18 (Null and String) are left out because they have no primitive encoding.
bool IsValuePrimitive(PrimitiveType type) {
  const auto raw = static_cast<std::uint8_t>(type);
  return raw >= 1 && raw <= 16 && raw != 4;
}

// Wider than IsValuePrimitive: 17 and 18 pass here, so a code accepted by this check may still
// have no readable value.
bool IsKnownPrimitive(std::uint8_t raw) { return raw >= 1 && raw <= 18 && raw != 4; }
// Codes start at 0 here and in IsKnownArrayType, so only the upper end needs a test.
bool IsKnownBinaryType(std::uint8_t raw) { return raw <= 7; }
bool IsKnownArrayType(std::uint8_t raw) { return raw <= 5; }

// For these shapes ArrayObject::lower_bounds is filled; for the others it stays empty.
bool HasLowerBounds(BinaryArrayType type) {
  return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
         type == BinaryArrayType::RectangularOffset;
}

std::string_view Name(RecordType type) {
  switch (type) {
    // This text differs from the enumerator's own name.
    case RecordType::SerializedStreamHeader: return "SerializationHeader";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
    case RecordType::MethodCall: return "MethodCall";
    case RecordType::MethodReturn: return "MethodReturn";
  }
  // Reached for a raw byte cast to RecordType that matches no case. RecordName in graph_reader.cpp
  // compares against this exact text, so the two must change together.
  return "unknown record";
}

std::string_view Name(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::None: return "None";
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
  }
  // The switches have no default, which lets a compiler warn when a new enumerator lacks a name.
  return "unknown primitive";
}

std::string_view Name(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive: return "Primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass";
    case BinaryType::Class: return "Class";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return "PrimitiveArray";
  }
  return "unknown binary type";
}

std::string_view Name(BinaryArrayType type) {
  switch (type) {
    case BinaryArrayType::Single: return "Single";
    case BinaryArrayType::Jagged: return "Jagged";
    case BinaryArrayType::Rectangular: return "Rectangular";
    case BinaryArrayType::SingleOffset: return "SingleOffset";
    case BinaryArrayType::JaggedOffset: return "JaggedOffset";
    case BinaryArrayType::RectangularOffset: return "RectangularOffset";
  }
  return "unknown array type";
}

}  // namespace voxelle::nrbf
