// The save records: .NET collection bookkeeping, round trips of every record, and the value
// kinds a save may hold.
#include <gtest/gtest.h>

#include <functional>

#include "byte_table.h"
#include "lib/nrbf/reader.h"
#include "lib/nrbf/writer.h"
#include "game/save/records/data_state.h"
#include "game/save/records/dictionary_codec.h"
#include "game/save/records/dotnet_names.h"
#include "game/save/records/game_data.h"
#include "game/save/records/purchase_data.h"
#include "game/save/records/record_stream.h"

namespace voxelle {
namespace {

TEST(NetCollections, DictionaryBucketsGrowThroughDotNetPrimes) {
  // count reached -> HashSize .NET reports (ExpandPrime doubles, then takes the next prime)
  const std::pair<int, std::int32_t> expected[] = {{0, 0},   {1, 3},   {3, 3},   {4, 7},     {7, 7},    {8, 17},
                                                   {17, 17}, {18, 37}, {38, 89}, {90, 197},  {198, 431}, {432, 919},
                                                   {920, 1931}};
  NetDictionary<int> d;
  int added = 0;
  for (const auto& [count, hash_size] : expected) {
    while (added < count) d.Set("k" + std::to_string(added++), 0);
    EXPECT_EQ(d.hash_size(), hash_size) << count;
  }
  // Past the table: the next odd prime p with (p - 1) % 101 != 0, so 8000009 is skipped.
  EXPECT_EQ(dotnet::GetPrime(8000000), 8000017);
  EXPECT_EQ(dotnet::ExpandPrime(7199369), 14398753);
}

TEST(NetCollections, VersionCountsEverySetAndAddLikeDotNet) {
  NetDictionary<int> d;
  d.Set("a", 1);
  d.Set("b", 2);
  d.Set("a", 3);  // replacing counts too
  EXPECT_EQ(d.version(), 3);
  EXPECT_EQ(*d.Find("a"), 3);
  EXPECT_EQ(d.entries().front().key, "a");  // a replaced value keeps its place

  const std::pair<int, std::int32_t> capacities[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {17, 32}};
  for (const auto& [adds, capacity] : capacities) {
    TextList list;
    for (int i = 0; i < adds; ++i) list.Add("x");
    EXPECT_EQ(list.capacity(), capacity) << adds;
    EXPECT_EQ(list.version(), adds);
  }
}

TEST(Records, LevelDataShowsWorldDotLevelAndRoundTrips) {
  const LevelData level("w2", "7");
  EXPECT_EQ(level.DisplayName(), "w2.7");
  EXPECT_EQ(LevelData::Decode(*level.Encode()).value(), level);
  const StructState state{"4_LoopMover", 0, false, -0.5f, 12.25f, 3e-8f};
  EXPECT_EQ(StructState::Decode(*state.Encode()).value(), state);
}

TEST(Records, NullAndEmptyCollectionsRoundTrip) {
  EXPECT_EQ(GameData::Decode(*GameData{}.Encode()).value(), GameData{});
  EXPECT_EQ(PurchaseData::Decode(*PurchaseData{}.Encode()).value(), PurchaseData{});
  EXPECT_EQ(DataState::Decode(*DataState{}.Encode()).value(), DataState{});

  // A dictionary never added to has no buckets, so .NET leaves KeyValuePairs out entirely.
  PurchaseData empty;
  empty.prices.emplace();
  const auto bytes = *empty.Encode();
  auto graph = nrbf::ReadGraph(bytes);
  ASSERT_TRUE(graph.ok());
  const auto& dict = graph->Get(graph->root()->as_class()->members[0]);
  EXPECT_EQ(dict.as_class()->info->FindMember("KeyValuePairs"), -1);
  EXPECT_EQ(PurchaseData::Decode(bytes).value(), empty);

  DataState reset;
  reset.data.emplace();
  reset.unLock = true;
  EXPECT_EQ(DataState::Decode(*reset.Encode()).value(), reset);
}

TEST(Records, DecodedCollectionsKeepGrowingAsDotNetWould) {
  GameData save;
  save.data.emplace().Set("levelunlock", TextList{"w1.0", "w1.1"});
  GameData back = GameData::Decode(*save.Encode()).value();
  auto& levels = std::get<TextList>(*back.data->Find("levelunlock"));
  for (int i = 0; i < 3; ++i) levels.Add("w2." + std::to_string(i));
  EXPECT_EQ(levels.capacity(), 8);
  EXPECT_EQ(levels.version(), 5);
  back.data->Set("Coin", 1);
  back.data->Set("HintPoint", 1);
  back.data->Set("SaveMe", 1);
  EXPECT_EQ(back.data->hash_size(), 7);
  EXPECT_EQ(back.data->version(), 4);
}

// Builds a GameData file whose single entry holds `value` as written by `add`.
test::Bytes SaveHolding(const std::function<nrbf::Value(nrbf::Graph&)>& add) {
  nrbf::Graph graph;
  DictionaryParts parts{{{"key", add(graph)}}, 1, 3};
  const nrbf::Value dict = AddDictionary(graph, "System.Object", nrbf::SlotType::Object(), parts);
  const std::string dict_type =
      dotnet::DictionaryOf(dotnet::CoreArgument("System.String"), dotnet::CoreArgument("System.Object"));
  const auto info = GameClass("GameData", {{"data", nrbf::SlotType::SystemClass(dict_type)}});
  return *EncodeGraph(graph, graph.AddClass(info, {dict}));
}

TEST(Records, SaveValuesOfEachKind) {
  // An integer written as a plain typed primitive is read like a boxed one.
  auto plain = GameData::Decode(SaveHolding([](nrbf::Graph&) { return nrbf::Value::Int32(42); }));
  ASSERT_TRUE(plain.ok()) << plain.error().ToString();
  EXPECT_EQ(std::get<std::int32_t>(*plain->data->Find("key")), 42);

  struct Bad {
    const char* name;
    std::function<nrbf::Value(nrbf::Graph&)> add;
    const char* says;
  };
  const Bad bad[] = {
      {"a string", [](nrbf::Graph& g) { return g.AddString("ten"); }, "not a class object"},
      {"a float", [](nrbf::Graph&) { return nrbf::Value::Single(1); }, "not an object"},
      {"null", [](nrbf::Graph&) { return nrbf::Value::Null(); }, "null"},
      {"a list holding null",
       [](nrbf::Graph& g) {
         TextList list{"a"};
         const nrbf::Value v = AddTextList(g, list);
         auto& items = g.at(v.ref_index()).as_class()->members[0];
         g.at(items.ref_index()).as_array()->elements[0] = nrbf::Value::Null();
         return v;
       },
       "[0] is null"},
  };
  for (const Bad& b : bad) {
    auto decoded = GameData::Decode(SaveHolding(b.add));
    ASSERT_FALSE(decoded.ok()) << b.name;
    EXPECT_NE(decoded.error().message.find(b.says), std::string::npos) << b.name << ": " << decoded.error().ToString();
    EXPECT_NE(decoded.error().message.find("GameData.data[\"key\"]"), std::string::npos) << b.name;
  }
}

}  // namespace
}  // namespace voxelle
