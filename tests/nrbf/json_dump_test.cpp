// The inspector's JSON: structure of a real payload, shared references, and graphs deep or
// cyclic enough to break a recursive printer.
#include <gtest/gtest.h>

#include <memory>

#include "byte_table.h"
#include "lib/nrbf/json_dump.h"
#include "lib/nrbf/reader.h"

namespace voxelle::nrbf {
namespace {

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(JsonDump, ShowsArraysStringsAndNulls) {
  auto graph = ReadGraph(test::ReadFile(test::TestPath("nrbf/dotnet/nrbf_tv_string_array.bin")));
  ASSERT_TRUE(graph.ok());
  const std::string json = ToJson(*graph);
  EXPECT_NE(json.find("\"root\": {\"$id\": 1, \"record\": \"ArraySingleString\", \"length\": 9"), std::string::npos) << json;
  EXPECT_NE(json.find("\"Hello World\",\n    \"This is a test string\",\n    null,\n    \"\""), std::string::npos) << json;
}

TEST(JsonDump, ClassesNameTheirLibraryAndRepeatsBecomeReferences) {
  auto graph = ReadGraph(test::ReadFile(test::TestPath("nrbf/dotnet/nrbf_tv_game_data.bin")));
  ASSERT_TRUE(graph.ok());
  const std::string json = ToJson(*graph);
  EXPECT_NE(json.find("\"class\": \"TestData.Map\", \"library\": \"Program, Version=0.0.0.0"), std::string::npos);
  EXPECT_NE(json.find("\"binaryArrayType\": \"Rectangular\", \"rank\": 2, \"lengths\": [10, 10]"), std::string::npos);
  // Entities 31 and 86 are printed in full under their tiles, then referenced from the list.
  EXPECT_EQ(Count(json, "{\"$id\": 31,"), 1u);
  EXPECT_EQ(Count(json, "{\"$ref\": 31}"), 1u);
  EXPECT_EQ(Count(json, "{\"$ref\": 86}"), 1u);
}

// A chain far longer than any call stack: the printer must not recurse per object.
TEST(JsonDump, LongChainAndCycleAreFinite) {
  Graph g;
  const auto node = std::make_shared<const ClassInfo>(
      ClassInfo{"Node", "L", {{"next", SlotType::Class("Node", "L")}}, true});
  constexpr int kLength = 200000;
  Value next = Value::Null();
  Value last;
  for (int i = 0; i < kLength; ++i) {
    next = g.AddClass(node, {next});
    if (i == 0) last = next;
  }
  g.at(last.ref_index()).as_class()->members[0] = next;  // close the loop
  g.SetRoot(next);
  const std::string json = ToJson(g);
  EXPECT_EQ(Count(json, "\"$id\""), static_cast<std::size_t>(kLength));
  EXPECT_EQ(Count(json, "{\"$ref\": " + std::to_string(next.ref_id()) + "}"), 1u);
}

TEST(JsonDump, ObjectsTheRootNeverReachesAreListed) {
  const test::Bytes bytes = test::Cat({test::Hex("00 01000000 FFFFFFFF 01000000 00000000"), test::Hex("06 01000000 01 61"),
                                       test::Hex("10 02000000 00000000 0B")});
  auto graph = ReadGraph(bytes);
  ASSERT_TRUE(graph.ok());
  const std::string json = ToJson(*graph);
  EXPECT_NE(json.find("\"root\": \"a\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"unreachable\": [\n    {\"$id\": 2, \"record\": \"ArraySingleObject\""), std::string::npos) << json;
}

}  // namespace
}  // namespace voxelle::nrbf
