#pragma once
// Reading and writing the raw form of each primitive type (MemberPrimitiveUnTyped).
#include <cstddef>
#include <optional>
#include <string_view>

#include "lib/nrbf/byte_reader.h"
#include "lib/nrbf/byte_writer.h"
#include "lib/nrbf/graph.h"
#include "lib/nrbf/value.h"

namespace voxelle::nrbf {

// Bytes of a fixed-size primitive, or 0 for Char and Decimal whose size varies.
std::size_t FixedSize(PrimitiveType type);

// Reads one value; Decimal texts go into `graph`. Fails the reader on malformed values.
std::optional<Value> ReadPrimitive(ByteReader& in, PrimitiveType type, Graph& graph);

// Empty when the value is one the format can carry, else what is wrong with it.
std::string CheckPrimitive(Value value, const Graph& graph);
void WritePrimitive(ByteWriter& out, Value value, const Graph& graph);

// The Decimal text grammar: optional '-', digits, optional '.' and digits, within range.
bool IsValidDecimalText(std::string_view text);

constexpr std::uint64_t kDateTimeTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr std::uint64_t kMaxDateTimeTicks = 3155378975999999999ull;  // 9999-12-31 23:59:59.9999999

}  // namespace voxelle::nrbf
