// The writer on graphs built in code: shared references, cycles, null runs of every size,
// primitives in object slots, and graphs it must refuse to write.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

std::shared_ptr<const ClassInfo> Info(std::string name, std::vector<MemberInfo> members, std::string library = "L") {
  return std::make_shared<const ClassInfo>(ClassInfo{std::move(name), std::move(library), std::move(members), true});
}

Value ObjectArray(Graph& g, std::vector<Value> elements) {
  ArrayObject a;
  a.element = SlotType::Object();
  a.lengths = {static_cast<std::int32_t>(elements.size())};
  a.elements = std::move(elements);
  return g.AddArray(std::move(a));
}

Bytes Write(Graph& g, Value root) {
  g.SetRoot(root);
  auto bytes = WriteGraph(g);
  EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().ToString());
  return bytes.ok() ? *bytes : Bytes();
}

TEST(Writer, NullRunsUseTheShortestRecordAsDotNetDoes) {
  struct Case {
    std::size_t run;
    Bytes record;
  };
  const Case cases[] = {{1, Hex("0A")}, {2, Hex("0D 02")}, {255, Hex("0D FF")}, {256, Cat({Hex("0E"), I32(256)})},
                        {70000, Cat({Hex("0E"), I32(70000)})}};
  for (const Case& c : cases) {
    Graph g;
    std::vector<Value> elements(c.run, Value::Null());
    elements.push_back(Value::Int32(5));
    const Bytes bytes = Write(g, ObjectArray(g, elements));
    EXPECT_EQ(bytes, Cat({kHeader, Hex("10 01000000"), I32(static_cast<std::int32_t>(c.run + 1)), c.record,
                          Hex("08 08 05000000 0B")}))
        << c.run;
    EXPECT_EQ(ReadGraph(bytes)->root()->as_array()->elements, elements);
  }
}

TEST(Writer, SharedObjectIsWrittenOnceAndReferencedAfter) {
  Graph g;
  const auto node = Info("Node", {{"next", SlotType::Class("Node", "L")}, {"label", SlotType::String()}});
  const Value label = g.AddString("x");
  const Value shared = g.AddClass(node, {Value::Null(), label});
  const Value root = ObjectArray(g, {shared, shared, label});
  const Bytes bytes = Write(g, root);
  // Root 1; the node is new (2, queued); looking it up again right away spends no number, as
  // .NET remembers the last object it looked up; the label is new (3); the library takes 4.
  EXPECT_EQ(bytes, Cat({kHeader, Hex("10 01000000 03000000"), Hex("09 02000000 09 02000000"), Hex("06 03000000"), Lps("x"),
                        Hex("0C 04000000"), Lps("L"), Hex("05 02000000"), Lps("Node"), I32(2), Lps("next"), Lps("label"),
                        Hex("04 01"), Lps("Node"), I32(4), I32(4), Hex("0A 09 03000000 0B")}));
}

TEST(Writer, CyclicGraphRoundTrips) {
  Graph g;
  const auto node = Info("Node", {{"next", SlotType::Class("Node", "L")}});
  std::vector<Value> members = {Value::Null()};
  const Value a = g.AddClass(node, members);
  const Value b = g.AddClass(node, {a});
  g.at(a.ref_index()).as_class()->members[0] = b;  // a -> b -> a
  const Bytes bytes = Write(g, a);
  auto back = ReadGraph(bytes);
  ASSERT_TRUE(back.ok());
  const Object& first = *back->root();
  const Object& second = back->Get(first.as_class()->members[0]);
  EXPECT_EQ(&back->Get(second.as_class()->members[0]), &first);
  EXPECT_EQ(*WriteGraph(*back), bytes);
}

TEST(Writer, EveryPrimitiveInAnObjectSlotRoundTrips) {
  Graph g;
  const std::vector<Value> values = {
      Value::Boolean(false), Value::Byte(7),         Value::SByte(-7),       Value::Char(U'\u00E9'),
      Value::Char(U'\uFFFD'), Value::Int16(-300),    Value::UInt16(60000),   Value::Int32(-70000),
      Value::UInt32(4000000000u), Value::Int64(-5000000000), Value::UInt64(~0ull), Value::Single(-0.25f),
      Value::Double(1e300),  Value::TimeSpan(-1),    Value::DateTime(1ull << 63), g.AddDecimal("3.14159")};
  const Bytes bytes = Write(g, ObjectArray(g, values));
  auto back = ReadGraph(bytes);
  ASSERT_TRUE(back.ok()) << back.error().ToString();
  const auto& read = back->root()->as_array()->elements;
  ASSERT_EQ(read.size(), values.size());
  for (std::size_t i = 0; i + 1 < values.size(); ++i) EXPECT_EQ(read[i], values[i]) << i;
  EXPECT_EQ(back->DecimalText(read.back()), "3.14159");
}

TEST(Writer, RefusesGraphsItCannotWriteFaithfully) {
  struct Case {
    const char* name;
    std::function<Value(Graph&)> build;
    const char* says;
  };
  const auto one_int = Info("C", {{"n", SlotType::Primitive(PrimitiveType::Int32)}});
  const auto one_string = Info("C", {{"s", SlotType::String()}});
  const auto self_struct = Info("S", {{"s", SlotType::Class("S", "L")}});
  const std::vector<Case> cases = {
      {"wrong primitive", [&](Graph& g) { return g.AddClass(one_int, {Value::Int64(1)}); }, "Int32 slot"},
      {"null in a primitive slot", [&](Graph& g) { return g.AddClass(one_int, {Value::Null()}); }, "Int32 slot"},
      {"too few values", [&](Graph& g) { return g.AddClass(one_int, {}); }, "0 values for 1 members"},
      {"primitive in a string slot", [&](Graph& g) { return g.AddClass(one_string, {Value::Int32(1)}); }, "String slot"},
      {"invalid UTF-8", [&](Graph& g) { return g.AddClass(one_string, {g.AddString("\xC3\x28")}); }, "UTF-8"},
      {"dangling reference", [&](Graph& g) { return g.AddClass(one_string, {Value::Ref(9, 99)}); }, "does not hold"},
      {"struct containing itself",
       [&](Graph& g) {
         const Value s = g.AddClass(self_struct, {Value::Null()}, /*value_type=*/true);
         g.at(s.ref_index()).as_class()->members[0] = s;
         return g.AddClass(Info("Holder", {{"s", SlotType::Class("S", "L")}}), {s});
       },
       "contain itself"},
      {"struct shared down a chain of slots",
       [&](Graph& g) {
         const auto pair = Info("P", {{"a", SlotType::Class("P", "L")}, {"b", SlotType::Class("P", "L")}});
         Value next = Value::Null();
         for (int i = 0; i < 64; ++i) next = g.AddClass(pair, {next, next}, /*value_type=*/true);
         return g.AddClass(Info("Holder", {{"p", SlotType::Class("P", "L")}}), {next});
       },
       "too many slots"},
      {"array shape and elements disagree",
       [&](Graph& g) {
         ArrayObject a;
         a.shape = BinaryArrayType::Rectangular;
         a.element = SlotType::Primitive(PrimitiveType::Int32);
         a.lengths = {2, 2};
         a.elements = {Value::Int32(1)};
         return g.AddArray(std::move(a));
       },
       "dimensions"},
      {"Char outside one UTF-16 unit", [&](Graph& g) { return ObjectArray(g, {Value::Char(0x1F600)}); }, "UTF-16"},
  };
  for (const Case& c : cases) {
    Graph g;
    g.SetRoot(c.build(g));
    auto bytes = WriteGraph(g);
    ASSERT_FALSE(bytes.ok()) << c.name;
    EXPECT_NE(bytes.error().message.find(c.says), std::string::npos) << c.name << ": " << bytes.error().message;
  }
}

}  // namespace
}  // namespace voxelle::nrbf
