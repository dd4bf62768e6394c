// Streams written by .NET's own BinaryFormatter: the reader must find what the payloads'
// descriptions list, and the writer must reproduce every byte from the graph it read.
#include <gtest/gtest.h>

#include "byte_table.h"
#include "lib/nrbf/reader.h"
#include "lib/nrbf/writer.h"

namespace voxelle::nrbf {
namespace {

using test::ReadFile;
using test::TestPath;

constexpr std::string_view kProgram = "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

Graph Load(std::string_view name) {
  const auto bytes = ReadFile(TestPath("nrbf/dotnet/" + std::string(name)));
  EXPECT_FALSE(bytes.empty()) << name;
  auto graph = ReadGraph(bytes);
  EXPECT_TRUE(graph.ok()) << (graph.ok() ? "" : graph.error().ToString());
  return std::move(graph).value();
}

const Object& Member(const Graph& g, const Object& o, std::string_view name) {
  const ClassObject& c = *o.as_class();
  const int i = c.info->FindMember(name);
  EXPECT_GE(i, 0) << name;
  return g.Get(c.members[static_cast<std::size_t>(i)]);
}

std::vector<std::int64_t> Ints(const ArrayObject& a) {
  std::vector<std::int64_t> out;
  for (Value v : a.elements) out.push_back(v.AsInt64());
  return out;
}

TEST(DotnetPayload, StringArrayResolvesNullRunsAndSharedStrings) {
  const Graph g = Load("nrbf_tv_string_array.bin");
  const ArrayObject& a = *g.root()->as_array();
  EXPECT_EQ(a.record_kind(), ArrayRecordKind::SingleString);
  const std::vector<const char*> expected = {"Hello World", "This is a test string", nullptr, "", nullptr, nullptr,
                                             nullptr, "Hello World", ""};
  ASSERT_EQ(a.elements.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == nullptr) {
      EXPECT_TRUE(a.elements[i].IsNull()) << i;
    } else {
      EXPECT_EQ(g.Get(a.elements[i]).as_string()->text, expected[i]) << i;
    }
  }
  EXPECT_EQ(a.elements[7].ref_id(), 2);  // the repeated literal is the first string, shared
  EXPECT_EQ(a.elements[8].ref_id(), 4);
  EXPECT_EQ(g.trailing_bytes, 0u);
}

TEST(DotnetPayload, GameDataClassesStructsAndForwardReferences) {
  const Graph g = Load("nrbf_tv_game_data.bin");
  const Object& root = *g.root();
  EXPECT_EQ(root.as_class()->info->name, "TestData.GameData");
  EXPECT_EQ(root.as_class()->info->library, kProgram);

  const Object& map = Member(g, root, "map");
  EXPECT_EQ(map.as_class()->info->name, "TestData.Map");
  EXPECT_EQ(map.as_class()->members[0], Value::UInt32(10));
  EXPECT_EQ(map.as_class()->members[1], Value::UInt32(10));
  const ArrayObject& tiles = *Member(g, map, "tiles").as_array();
  EXPECT_EQ(tiles.shape, BinaryArrayType::Rectangular);
  EXPECT_EQ(tiles.lengths, (std::vector<std::int32_t>{10, 10}));
  EXPECT_EQ(tiles.element, SlotType::Class("TestData.Tile", std::string(kProgram)));
  ASSERT_EQ(tiles.elements.size(), 100u);
  const std::vector<std::int32_t> border_row = {5, 1, 1, 1, 1, 1, 1, 1, 1, 6};
  const std::vector<std::int32_t> last_row = {7, 2, 2, 2, 2, 2, 2, 2, 2, 8};
  for (int col = 0; col < 10; ++col) {
    for (int row = 0; row < 10; ++row) {
      const Object& tile = g.Get(tiles.elements[static_cast<std::size_t>(row * 10 + col)]);
      EXPECT_LT(tile.id, 0) << "structs are written inline with negative ids";
      std::int32_t expected = col == 0 ? 3 : col == 9 ? 4 : 0;
      if (row == 0) expected = border_row[static_cast<std::size_t>(col)];
      if (row == 9) expected = last_row[static_cast<std::size_t>(col)];
      EXPECT_EQ(tile.as_class()->members[0].AsInt32(), expected) << row << "," << col;
      const Value entity = tile.as_class()->members[1];
      const bool has_entity = (row == 2 && col == 3) || (row == 7 && col == 7);
      EXPECT_EQ(entity.IsRef(), has_entity) << row << "," << col;
      if (has_entity) {
        EXPECT_EQ(entity.ref_id(), row == 2 ? 31 : 86);
      }
    }
  }

  const Object& list = Member(g, root, "entities");
  EXPECT_EQ(list.as_class()->info->name,
            "System.Collections.Generic.List`1[[TestData.Entity, " + std::string(kProgram) + "]]");
  EXPECT_TRUE(list.as_class()->info->is_system());
  const ArrayObject& items = *Member(g, list, "_items").as_array();
  ASSERT_EQ(items.elements.size(), 4u);
  EXPECT_EQ(items.elements[0].ref_id(), 31);
  EXPECT_EQ(items.elements[1].ref_id(), 86);
  EXPECT_TRUE(items.elements[2].IsNull());
  EXPECT_TRUE(items.elements[3].IsNull());
  EXPECT_EQ(list.as_class()->members[1], Value::Int32(2));
  EXPECT_EQ(list.as_class()->members[2], Value::Int32(2));

  for (ObjectId id : {31, 86}) {
    const Object& entity = *g.Find(id);
    EXPECT_EQ(entity.as_class()->info->name, "TestData.Entity");
    EXPECT_EQ(Member(g, entity, "entityName").as_string()->text, "");
    EXPECT_EQ(entity.as_class()->members[1], Value::Int32(0));
    EXPECT_EQ(entity.as_class()->members[2], Value::UInt64(0));
    EXPECT_EQ(entity.as_class()->members[0].ref_id(), 111);  // the second entity shares the string
  }
}

TEST(DotnetPayload, BinaryArraysOfEveryShape) {
  const Graph g = Load("nrbf_tv_binary_arrays.bin");
  const Object& root = *g.root();
  EXPECT_EQ(root.as_class()->info->name, "TestData.BinaryArrays");
  const std::vector<std::int64_t> grid = {0,  1,  2,  3,  4,  10, 11, 12, 13, 14, 20, 21, 22,
                                          23, 24, 30, 31, 32, 33, 34, 40, 41, 42, 43, 44};

  const ArrayObject& rect = *Member(g, root, "rect").as_array();
  EXPECT_EQ(rect.shape, BinaryArrayType::Rectangular);
  EXPECT_EQ(rect.lengths, (std::vector<std::int32_t>{5, 5}));
  EXPECT_EQ(rect.element, SlotType::Primitive(PrimitiveType::Int32));
  EXPECT_EQ(Ints(rect), grid);

  const ArrayObject& offset = *Member(g, root, "rectOffset").as_array();
  EXPECT_EQ(offset.shape, BinaryArrayType::RectangularOffset);
  EXPECT_EQ(offset.lower_bounds, (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(Ints(offset), grid);

  const ArrayObject& jagged = *Member(g, root, "jagged").as_array();
  EXPECT_EQ(jagged.shape, BinaryArrayType::Jagged);
  EXPECT_EQ(jagged.element, SlotType::PrimitiveArray(PrimitiveType::Int32));
  ASSERT_EQ(jagged.elements.size(), 5u);
  for (std::size_t row = 0; row < 5; ++row) {
    const ArrayObject& r = *g.Get(jagged.elements[row]).as_array();
    EXPECT_EQ(r.record_kind(), ArrayRecordKind::SinglePrimitive);
    std::vector<std::int64_t> expected;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(row) + 2; ++i) expected.push_back(i);
    EXPECT_EQ(Ints(r), expected) << row;
  }

  const ArrayObject& single = *Member(g, root, "single").as_array();
  EXPECT_EQ(single.record_kind(), ArrayRecordKind::SinglePrimitive);
  EXPECT_EQ(Ints(single), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));

  const ArrayObject& single_offset = *Member(g, root, "singleOffset").as_array();
  EXPECT_EQ(single_offset.shape, BinaryArrayType::SingleOffset);
  EXPECT_EQ(single_offset.lower_bounds, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(Ints(single_offset), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
}

// Object ids, record choice, metadata reuse, null runs and struct numbering all have to match
// .NET for these to come out identical.
TEST(DotnetPayload, WriterReproducesEachPayloadByteForByte) {
  for (const char* name : {"nrbf_tv_string_array.bin", "nrbf_tv_game_data.bin", "nrbf_tv_binary_arrays.bin"}) {
    const auto original = ReadFile(TestPath(std::string("nrbf/dotnet/") + name));
    auto graph = ReadGraph(original);
    ASSERT_TRUE(graph.ok()) << name;
    auto written = WriteGraph(*graph);
    ASSERT_TRUE(written.ok()) << name << ": " << written.error().ToString();
    EXPECT_EQ(*written, original) << name;
  }
}

TEST(DotnetPayload, StaleBytesAfterMessageEndAreIgnored) {
  auto bytes = ReadFile(TestPath("nrbf/dotnet/nrbf_tv_binary_arrays.bin"));
  const std::size_t size = bytes.size();
  bytes.insert(bytes.end(), {0x01, 0x02, 0x03});
  auto graph = ReadGraph(bytes);
  ASSERT_TRUE(graph.ok());
  EXPECT_EQ(graph->trailing_bytes, 3u);
  EXPECT_EQ(*WriteGraph(*graph), test::Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
}

}  // namespace
}  // namespace voxelle::nrbf
