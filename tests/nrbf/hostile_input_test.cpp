// Damaged and hostile streams: each must come back as an error value (never a crash, hang or
// exception), and the error must say where and what. Run under the asan preset as well.
#include <gtest/gtest.h>

#include <random>

#include "byte_table.h"
#include "lib/nrbf/json_dump.h"
#include "lib/nrbf/reader.h"
#include "lib/nrbf/writer.h"
#include "game/save/records/data_state.h"
#include "game/save/records/dictionary_codec.h"
#include "game/save/records/dotnet_names.h"
#include "game/save/records/game_data.h"
#include "game/save/records/purchase_data.h"
#include "save_layout.h"

namespace voxelle {
namespace {

using test::Bytes;
using test::Cat;
using test::Hex;
using test::I32;
using test::Lps;

const Bytes kHeader = Hex("00 01000000 FFFFFFFF 01000000 00000000");
const Bytes kLib = Cat({Hex("0C 02000000"), Lps("Lib")});

Bytes RealSave() { return test::ReadFile(test::TestPath("nrbf/golden/full_save.bin")); }

std::string ErrorOf(const Bytes& bytes) {
  auto graph = nrbf::ReadGraph(bytes);
  return graph.ok() ? std::string() : graph.error().ToString();
}

TEST(HostileInput, EveryTruncationOfARealSaveIsAnError) {
  const Bytes save = RealSave();
  ASSERT_GT(save.size(), 100u);
  for (std::size_t n = 0; n < save.size(); ++n) {
    const Bytes cut(save.begin(), save.begin() + static_cast<std::ptrdiff_t>(n));
    auto graph = nrbf::ReadGraph(cut);
    ASSERT_FALSE(graph.ok()) << "prefix of " << n << " bytes read as a whole graph";
    EXPECT_NE(graph.error().message.find("truncated"), std::string::npos) << n << ": " << graph.error().ToString();
    EXPECT_FALSE(GameData::Decode(cut).ok()) << n;
  }
}

// Whatever a mutation does, reading, re-writing, dumping and decoding must stay well-defined.
TEST(HostileInput, SeededRandomMutationsNeverCrash) {
  const Bytes save = RealSave();
  std::mt19937 rng(20240611);
  int rejected = 0;
  for (int round = 0; round < 4000; ++round) {
    Bytes bytes = save;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % bytes.size();
      switch (rng() % 4) {
        case 0: bytes[at] = static_cast<std::uint8_t>(rng()); break;
        case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
        case 2: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng())); break;
      }
    }
    auto graph = nrbf::ReadGraph(bytes);
    if (!graph.ok()) {
      ++rejected;
      EXPECT_FALSE(graph.error().message.empty());
      continue;
    }
    (void)nrbf::WriteGraph(*graph);
    EXPECT_FALSE(nrbf::ToJson(*graph).empty());
    (void)GameData::Decode(bytes);
  }
  EXPECT_GT(rejected, 1000);  // most mutations must be caught, not silently accepted
}

TEST(HostileInput, ObjectReferringToItselfReadsAsACycle) {
  const Bytes bytes = Cat({kHeader, kLib, Hex("05 01000000"), Lps("Node"), I32(1), Lps("next"), Hex("04"), Lps("Node"),
                           I32(2), I32(2), Hex("09 01000000"), Hex("0B")});
  auto graph = nrbf::ReadGraph(bytes);
  ASSERT_TRUE(graph.ok()) << graph.error().ToString();
  EXPECT_EQ(&graph->Get(graph->root()->as_class()->members[0]), graph->root());
  EXPECT_NE(nrbf::ToJson(*graph).find("{\"$ref\": 1}"), std::string::npos);
}

TEST(HostileInput, SaveWhoseDictionaryIsTheSaveItselfIsAnError) {
  const Bytes bytes = Cat({kHeader, Hex("0C 02000000"), Lps(test::kGameLib), Hex("05 01000000"), Lps("GameData"), I32(1),
                           Lps("data"), Hex("03"), Lps(test::kDictStrObj), I32(2), Hex("09 01000000"), Hex("0B")});
  auto save = GameData::Decode(bytes);
  ASSERT_FALSE(save.ok());
  EXPECT_NE(save.error().message.find("Dictionary"), std::string::npos) << save.error().ToString();
}

// One list of 5000 names filed under 2000 keys: copying it per key would be 10 million strings.
TEST(HostileInput, ListSharedByManyKeysIsRefusedNotCopiedWithoutEnd) {
  nrbf::Graph graph;
  TextList names;
  for (int i = 0; i < 5000; ++i) names.Add("w" + std::to_string(i));
  const nrbf::Value list = AddTextList(graph, names);
  DictionaryParts parts{{}, 2000, 2333};
  for (int i = 0; i < 2000; ++i) parts.entries.emplace_back("k" + std::to_string(i), list);
  const nrbf::Value dict = AddDictionary(graph, "System.Object", nrbf::SlotType::Object(), parts);
  const auto info = GameClass("GameData", {{"data", nrbf::SlotType::SystemClass(test::kDictStrObj)}});
  const Bytes bytes = *EncodeGraph(graph, graph.AddClass(info, {dict}));
  auto save = GameData::Decode(bytes);
  ASSERT_FALSE(save.ok());
  EXPECT_NE(save.error().message.find("shares its lists"), std::string::npos) << save.error().ToString();
}

struct BadStream {
  const char* name;
  Bytes bytes;
  const char* says;  // a phrase the error must contain
};

// An object array of one slot, then whatever follows.
Bytes OneSlot(const Bytes& slot) { return Cat({kHeader, Hex("10 01000000 01000000"), slot, Hex("0B")}); }

std::vector<BadStream> BadStreams() {
  const Bytes two_billion = I32(2000000000);
  Bytes deep = Cat({kHeader, Hex("10 01000000 01000000")});
  for (int i = 0; i < 1000; ++i) deep = Cat({deep, Hex("10"), I32(-2 - i), Hex("01000000")});
  return {
      {"array of two billion strings", Cat({kHeader, Hex("11 01000000"), two_billion, Hex("0B")}), "elements"},
      {"class of two billion members", Cat({kHeader, Hex("04 01000000"), Lps("C"), two_billion, Hex("0B")}), "member count"},
      {"two billion nulls in one slot", OneSlot(Cat({Hex("0E"), two_billion})), "nulls"},
      {"string of two billion bytes", OneSlot(Hex("06 02000000 80 A8 D6 B9 07")), "truncated"},
      {"rectangular 50000 x 50000", Cat({kHeader, Hex("07 01000000 02 02000000"), I32(50000), I32(50000), Hex("00 08 0B")}),
       "elements"},
      {"primitive array longer than the file", Cat({kHeader, Hex("0F 01000000"), I32(1000000), Hex("08 0B")}), "truncated"},
      {"reference to an id never defined", OneSlot(Hex("09 07000000")), "never defines"},
      {"root id never defined", Cat({Hex("00 05000000 FFFFFFFF 01000000 00000000"), Hex("06 01000000 01 61 0B")}),
       "root object 5"},
      {"the same id twice", Cat({kHeader, Hex("06 01000000 01 61"), Hex("06 01000000 01 62 0B")}), "defined twice"},
      {"metadata of an unknown object", OneSlot(Hex("01 02000000 09000000")), "metadata of object 9"},
      {"library used before it is defined", Cat({kHeader, Hex("05 01000000"), Lps("C"), I32(0), I32(3), Hex("0B")}),
       "library id 3"},
      {"inline objects nested 1000 deep", deep, "nest deeper"},
      {"not a stream at all", Hex("7B 22 61 22 3A 31 7D"), "not an MS-NRBF stream"},
      {"unknown record type", OneSlot(Hex("13")), "unknown record type 19"},
      {"message end inside an object", Cat({kHeader, Hex("10 01000000 01000000 0B")}), "MessageEnd"},
      {"null run longer than the array", OneSlot(Hex("0D 05")), "does not fit"},
      {"string that is not UTF-8", OneSlot(Hex("06 02000000 02 C3 28")), "UTF-8"},
      {"Boolean byte of 7", OneSlot(Hex("08 01 07")), "neither 0 nor 1"},
      {"primitive of type Null", OneSlot(Hex("08 11")), "primitive type 17"},
      {"length prefix of six bytes", OneSlot(Hex("06 02000000 80 80 80 80 80 01")), "length prefix"},
      {"version 2.0 header", Hex("00 01000000 FFFFFFFF 02000000 00000000 0B"), "version 2.0"},
      {"remoting method call", Cat({kHeader, Hex("15 14000000 12 0B"), Lps("SendAddress")}), "method calls"},
  };
}

TEST(HostileInput, EachDamageIsACleanErrorThatSaysWhat) {
  for (const BadStream& bad : BadStreams()) {
    const std::string error = ErrorOf(bad.bytes);
    EXPECT_NE(error.find(bad.says), std::string::npos) << bad.name << " gave: '" << error << "'";
  }
}

TEST(HostileInput, ErrorsNameTheOffsetOfTheFault) {
  // The header is bytes 0-16, the array record 17-25, the string record starts at 26 and its
  // two text bytes, not UTF-8, sit at 32.
  auto graph = nrbf::ReadGraph(OneSlot(Hex("06 02000000 02 C3 28")));
  ASSERT_FALSE(graph.ok());
  EXPECT_EQ(graph.error().offset, 32u);  // the two string bytes after the length prefix
  EXPECT_EQ(graph.error().ToString().rfind("offset 32: ", 0), 0u);
}

TEST(HostileInput, LimitsAreEnforcedAsConfigured) {
  const Bytes save = RealSave();
  nrbf::ReadLimits tight;
  tight.max_objects = 10;
  EXPECT_NE(nrbf::ReadGraph(save, tight).error().message.find("more than 10 objects"), std::string::npos);
  tight = {};
  tight.max_bytes = 100;
  EXPECT_NE(nrbf::ReadGraph(save, tight).error().message.find("exceeds the limit"), std::string::npos);
  tight = {};
  tight.max_values = 20;
  EXPECT_NE(nrbf::ReadGraph(save, tight).error().message.find("more than 20 members"), std::string::npos);
}

TEST(HostileInput, DecodersRefuseAnotherRecordKind) {
  const Bytes save = RealSave();
  const Bytes prices = test::ReadFile(test::TestPath("nrbf/golden/purchase_data.bin"));
  const Bytes snapshot = test::ReadFile(test::TestPath("nrbf/golden/data_state.bin"));
  EXPECT_EQ(PurchaseData::Decode(save).error().message, "the file holds a GameData, not a PurchaseData");
  EXPECT_EQ(GameData::Decode(prices).error().message, "the file holds a PurchaseData, not a GameData");
  EXPECT_EQ(GameData::Decode(snapshot).error().message, "the file holds a DataState, not a GameData");
  EXPECT_EQ(DataState::Decode(save).error().message, "the file holds a GameData, not a DataState");
  EXPECT_EQ(StructState::Decode(snapshot).error().message, "the file holds a DataState, not a StructState");
  const Bytes strings = test::ReadFile(test::TestPath("nrbf/dotnet/nrbf_tv_string_array.bin"));
  EXPECT_NE(GameData::Decode(strings).error().message.find("not a class object"), std::string::npos);
}

}  // namespace
}  // namespace voxelle
