// Records of the format read from hand-built streams: the object graph of the format's own
// structure example, every primitive type, untyped class records and the null-run records.
#include <gtest/gtest.h>

#include "byte_table.h"
#include "lib/nrbf/reader.h"
#include "lib/nrbf/writer.h"

namespace voxelle::nrbf {
namespace {

using test::Bytes;
using test::Cat;
using test::Hex;
using test::I32;
using test::Lps;

const Bytes kHeader = Hex("00 01000000 FFFFFFFF 01000000 00000000");

Graph Read(const Bytes& bytes) {
  auto graph = ReadGraph(bytes);
  EXPECT_TRUE(graph.ok()) << (graph.ok() ? "" : graph.error().ToString());
  return graph.ok() ? std::move(graph).value() : Graph();
}

// The Address argument of the format's SendAddress example, as a graph of its own: an object
// array whose element refers forward to a class in a library defined after the array.
TEST(RecordReading, StructureExampleAddress) {
  const std::string lib = "DOJRemotingMetadata, Version=1.0.2622.31326, Culture=neutral, PublicKeyToken=null";
  const Bytes bytes = Cat({kHeader, Hex("10 01000000 01000000"), Hex("09 02000000"), Hex("0C 03000000"), Lps(lib),
                           Hex("05 02000000"), Lps("DOJRemotingMetadata.Address"), I32(4), Lps("Street"), Lps("City"),
                           Lps("State"), Lps("Zip"), Hex("01 01 01 01"), I32(3), Hex("06 04000000"),
                           Lps("One Microsoft Way"), Hex("06 05000000"), Lps("Redmond"), Hex("06 06000000"), Lps("WA"),
                           Hex("06 07000000"), Lps("98054"), Hex("0B")});
  const Graph g = Read(bytes);
  const ArrayObject& args = *g.root()->as_array();
  EXPECT_EQ(args.record_kind(), ArrayRecordKind::SingleObject);
  const ClassObject& address = *g.Get(args.elements.at(0)).as_class();
  EXPECT_EQ(address.info->name, "DOJRemotingMetadata.Address");
  EXPECT_EQ(address.info->library, lib);
  std::vector<std::string> texts;
  for (Value v : address.members) texts.push_back(g.Get(v).as_string()->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"One Microsoft Way", "Redmond", "WA", "98054"}));
  EXPECT_EQ(*WriteGraph(g), bytes);
}

struct PrimitiveCase {
  PrimitiveType type;
  const char* hex;  // the raw value
  Value expected;
};

const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Boolean, "01", Value::Boolean(true)},
    {PrimitiveType::Byte, "FE", Value::Byte(254)},
    {PrimitiveType::SByte, "FE", Value::SByte(-2)},
    {PrimitiveType::Char, "41", Value::Char(U'A')},
    {PrimitiveType::Char, "C3A9", Value::Char(U'\u00E9')},
    {PrimitiveType::Char, "E4B8AD", Value::Char(U'\u4E2D')},
    {PrimitiveType::Int16, "FEFF", Value::Int16(-2)},
    {PrimitiveType::UInt16, "FEFF", Value::UInt16(65534)},
    {PrimitiveType::Int32, "FEFFFFFF", Value::Int32(-2)},
    {PrimitiveType::UInt32, "FEFFFFFF", Value::UInt32(4294967294u)},
    {PrimitiveType::Int64, "FEFFFFFFFFFFFFFF", Value::Int64(-2)},
    {PrimitiveType::UInt64, "FEFFFFFFFFFFFFFF", Value::UInt64(18446744073709551614ull)},
    {PrimitiveType::Single, "0000C03F", Value::Single(1.5f)},
    {PrimitiveType::Double, "000000000000F83F", Value::Double(1.5)},
    {PrimitiveType::TimeSpan, "00E1F505FFFFFFFF", Value::TimeSpan(-4194967296)},
    // 2000-01-01 00:00 UTC: 630822816000000000 ticks, kind Utc in the top bits.
    {PrimitiveType::DateTime, "0040E4470222C148", Value::DateTime(630822816000000000ull | (1ull << 62))},
};

TEST(RecordReading, EveryPrimitiveTypeAsTypedMemberAndAsMemberPrimitiveTyped) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(std::string(Name(c.type)) + " " + c.hex);
    const auto code = static_cast<std::uint8_t>(c.type);
    // A system class with one member of this type, then the same value boxed in an object array.
    const Bytes typed = Cat({kHeader, Hex("04 01000000"), Lps("S"), I32(1), Lps("v"), Hex("00"), Bytes{code}, Hex(c.hex),
                             Hex("0B")});
    const Graph a = Read(typed);
    EXPECT_EQ(a.root()->as_class()->members.at(0), c.expected);
    EXPECT_EQ(*WriteGraph(a), typed);
    const Bytes boxed = Cat({kHeader, Hex("10 01000000 01000000 08"), Bytes{code}, Hex(c.hex), Hex("0B")});
    const Graph b = Read(boxed);
    EXPECT_EQ(b.root()->as_array()->elements.at(0), c.expected);
    EXPECT_EQ(*WriteGraph(b), boxed);
  }
}

TEST(RecordReading, DecimalKeepsItsText) {
  const Bytes bytes = Cat({kHeader, Hex("0F 01000000 03000000 05"), Lps("-12.50"), Lps("0"),
                           Lps("79228162514264337593543950335"), Hex("0B")});
  const Graph g = Read(bytes);
  const auto& e = g.root()->as_array()->elements;
  EXPECT_EQ(g.DecimalText(e.at(0)), "-12.50");
  EXPECT_EQ(g.DecimalText(e.at(2)), "79228162514264337593543950335");
  EXPECT_EQ(*WriteGraph(g), bytes);
  for (const char* bad : {"1e5", "--1", "1.", ".5", "", "79228162514264337593543950336"}) {
    auto r = ReadGraph(Cat({kHeader, Hex("0F 01000000 01000000 05"), Lps(bad), Hex("0B")}));
    EXPECT_FALSE(r.ok()) << bad;
  }
}

TEST(RecordReading, MalformedPrimitiveValuesAreRefused) {
  const char* bad[] = {"01 02", "03 F0 9F 98 80", "03 C3", "03 80", "03 ED A0 80", "0D FFFFFFFFFFFFFF3F"};
  for (const char* value : bad) {
    EXPECT_FALSE(ReadGraph(Cat({kHeader, Hex("10 01000000 01000000 08"), Hex(value), Hex("0B")})).ok()) << value;
  }
}

// Without member types every value is a record; ClassWithId reuses the untyped metadata.
TEST(RecordReading, UntypedClassRecords) {
  const Bytes bytes =
      Cat({kHeader, Hex("0C 02000000"), Lps("L"), Hex("10 01000000 02000000"), Hex("03 03000000"), Lps("P"), I32(2),
           Lps("x"), Lps("name"), I32(2), Hex("08 08 07000000"), Hex("06 04000000"), Lps("a"), Hex("01 05000000 03000000"),
           Hex("08 08 08000000"), Hex("0A"), Hex("0B")});
  const Graph g = Read(bytes);
  const auto& items = g.root()->as_array()->elements;
  const ClassObject& first = *g.Get(items.at(0)).as_class();
  const ClassObject& second = *g.Get(items.at(1)).as_class();
  EXPECT_FALSE(first.info->has_member_types);
  EXPECT_EQ(first.info->library, "L");
  EXPECT_EQ(first.members.at(0), Value::Int32(7));
  EXPECT_EQ(g.Get(first.members.at(1)).as_string()->text, "a");
  EXPECT_EQ(second.info, first.info);
  EXPECT_EQ(second.members.at(0), Value::Int32(8));
  EXPECT_TRUE(second.members.at(1).IsNull());

  const Bytes system = Cat({kHeader, Hex("02 01000000"), Lps("S"), I32(1), Lps("v"), Hex("0A 0B")});
  EXPECT_TRUE(Read(system).root()->as_class()->info->is_system());
}

TEST(RecordReading, NullRunRecordsFillTheirSlots) {
  const Bytes bytes = Cat({kHeader, Hex("10 01000000"), I32(303), Hex("0A"), Hex("0D 02"), Hex("0E"), I32(300), Hex("0B")});
  const Graph g = Read(bytes);
  const auto& e = g.root()->as_array()->elements;
  ASSERT_EQ(e.size(), 303u);
  for (Value v : e) EXPECT_TRUE(v.IsNull());
}

// A member of a class from a second library: .NET writes that library just before the object.
TEST(RecordReading, LibraryRecordBetweenMemberValues) {
  const Bytes bytes = Cat({kHeader, Hex("0C 02000000"), Lps("A"), Hex("05 01000000"), Lps("Outer"), I32(1), Lps("inner"),
                           Hex("02"), I32(2), Hex("0C 03000000"), Lps("B"), Hex("05 04000000"), Lps("Inner"), I32(0),
                           I32(3), Hex("0B")});
  const Graph g = Read(bytes);
  const ClassObject& inner = *g.Get(g.root()->as_class()->members.at(0)).as_class();
  EXPECT_EQ(inner.info->library, "B");
}

}  // namespace
}  // namespace voxelle::nrbf
