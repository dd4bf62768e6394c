#pragma once
// Enumerations of the MS-NRBF wire format, with the numbers the format assigns.
#include <cstdint>
#include <string_view>

namespace voxelle::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class PrimitiveType : std::uint8_t {
  None = 0,  // not a wire value: marks "no primitive type"
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// True for the primitive types that can stand as a value (not None, Null or String).
bool IsValuePrimitive(PrimitiveType type);
bool IsKnownPrimitive(std::uint8_t raw);
bool IsKnownBinaryType(std::uint8_t raw);
bool IsKnownArrayType(std::uint8_t raw);
bool HasLowerBounds(BinaryArrayType type);

std::string_view Name(RecordType type);
std::string_view Name(PrimitiveType type);
std::string_view Name(BinaryType type);
std::string_view Name(BinaryArrayType type);

}  // namespace voxelle::nrbf
