// The save files byte for byte. Each expected stream is an annotated table written from the
// record layouts of the format and from how BinaryFormatter orders and numbers objects; the
// golden files hold the same bytes, so a change to either side shows up here.
#include <gtest/gtest.h>

#include "byte_table.h"
#include "game/save/records/data_state.h"
#include "game/save/records/game_data.h"
#include "game/save/records/purchase_data.h"
#include "save_layout.h"

namespace voxelle {
namespace {

using test::Bytes;
using test::Cat;
using test::Hex;
using test::I32;
using test::Join;
using test::Lps;

const Bytes kHeader = Hex("00 01000000 FFFFFFFF 01000000 00000000");  // root 1, no headers, version 1.0
const Bytes kLibrary = Cat({Hex("0C 02000000"), Lps(test::kGameLib)});

// Dictionary`2 record (SystemClassWithMembersAndTypes, id 3) and its comparer (id 4).
Bytes DictionaryRows(const std::string& dict, const std::string& pair, std::int32_t version, std::int32_t hash_size) {
  return Join({
      {Cat({Hex("04 03000000"), Lps(dict), I32(4), Lps("Version"), Lps("Comparer"), Lps("HashSize"), Lps("KeyValuePairs")}),
       "SystemClassWithMembersAndTypes id 3, 4 members"},
      {Cat({Hex("00 03 00 03"), Hex("08"), Lps(test::kComparer), Hex("08"), Lps(pair + "[]")}),
       "Primitive Int32, SystemClass comparer, Primitive Int32, SystemClass pair array"},
      {Cat({I32(version), Hex("09 04000000"), I32(hash_size), Hex("09 05000000")}), "Version, ->4, HashSize, ->5"},
      {Cat({Hex("04 04000000"), Lps(test::kComparer), I32(0)}), "the comparer: a class with no members"},
  });
}

// The first KeyValuePair struct carries the metadata (id -6); the others reuse it.
Bytes FirstPair(const std::string& pair, std::string_view value_types) {
  return Cat({Hex("04 FAFFFFFF"), Lps(pair), I32(2), Lps("key"), Lps("value"), Hex(value_types)});
}
Bytes NextPair(std::int32_t id) { return Cat({Hex("01"), I32(id), Hex("FAFFFFFF")}); }
Bytes Str(std::int32_t id, std::string_view text) { return Cat({Hex("06"), I32(id), Lps(text)}); }
Bytes Ref(std::int32_t id) { return Cat({Hex("09"), I32(id)}); }

Bytes GameDataRoot() {
  return Cat({Hex("05 01000000"), Lps("GameData"), I32(1), Lps("data"), Hex("03"), Lps(test::kDictStrObj), I32(2),
              Ref(3)});
}

Bytes FirstTextList(std::int32_t id, std::int32_t items, std::int32_t size, std::int32_t version) {
  return Cat({Hex("04"), I32(id), Lps(test::kListStr), I32(3), Lps("_items"), Lps("_size"), Lps("_version"),
              Hex("06 00 00 08 08"), Ref(items), I32(size), I32(version)});
}
Bytes NextTextList(std::int32_t id, std::int32_t items, std::int32_t size, std::int32_t version) {
  return Cat({Hex("01"), I32(id), I32(8), Ref(items), I32(size), I32(version)});
}
// A boxed Int32 in the pair's object-typed value: MemberPrimitiveTyped, inline, no id.
Bytes InlineInt(std::int32_t v) { return Cat({Hex("08 08"), I32(v)}); }
// How older saves held it: a System.Int32 class record of its own, reached by reference.
Bytes FirstBoxedInt(std::int32_t id, std::int32_t v) {
  return Cat({Hex("04"), I32(id), Lps("System.Int32"), I32(1), Lps("m_value"), Hex("00 08"), I32(v)});
}
Bytes NextBoxedInt(std::int32_t id, std::int32_t meta, std::int32_t v) { return Cat({Hex("01"), I32(id), I32(meta), I32(v)}); }
Bytes LevelDataRecord(std::int32_t id, std::int32_t world_id, std::string_view world, std::string_view level) {
  return Cat({Hex("05"), I32(id), Lps("LevelData"), I32(2), Lps("worldName"), Lps("levelName"), Hex("01 01"), I32(2),
              Str(world_id, world), Str(world_id + 1, level)});
}
Bytes StringArray(std::int32_t id, std::int32_t length) { return Cat({Hex("11"), I32(id), I32(length)}); }

const Bytes kNewSave = Join({
    {kHeader, "SerializationHeader"},
    {kLibrary, "BinaryLibrary 2: the game's own classes"},
    {GameDataRoot(), "ClassWithMembersAndTypes 1 GameData { data: SystemClass Dictionary } -> 3"},
    {DictionaryRows(test::kDictStrObj, test::kPairStrObj, 6, 7), "six sets; buckets grew 3 -> 7 at the fourth"},
    {Cat({Hex("07 05000000 00 01000000"), I32(6), Hex("03"), Lps(test::kPairStrObj)}), "BinaryArray 5, Single, [6]"},
    {Cat({FirstPair(test::kPairStrObj, "01 02"), Str(7, "levelunlock"), Ref(8)}), "pair -6 { key: String, value: Object }"},
    {Cat({NextPair(-9), Str(10, "CharacterUnlock"), Ref(11)}), "pair -9"},
    {Cat({NextPair(-12), Str(13, "Coin"), InlineInt(0)}), "pair -12, its value inline"},
    {Cat({NextPair(-14), Str(15, "HintPoint"), InlineInt(10)}), "pair -14"},
    {Cat({NextPair(-16), Str(17, "SaveMe"), InlineInt(3)}), "pair -16"},
    {Cat({NextPair(-18), Str(19, "LevelPlaying"), Ref(20)}), "pair -18"},
    {FirstTextList(8, 21, 1, 1), "List<string> 8: capacity 4 after one Add"},
    {NextTextList(11, 22, 1, 1), "List<string> 11 reuses metadata 8"},
    {LevelDataRecord(20, 23, "w1", "0"), "LevelData 20 { w1, 0 }"},
    {Cat({StringArray(21, 4), Str(25, "w1.0"), Hex("0D 03")}), "string[4] 21: one name, three nulls"},
    {Cat({StringArray(22, 4), Str(26, "cube"), Hex("0D 03")}), "string[4] 22"},
    {Hex("0B"), "MessageEnd"},
});

// The new save as the game wrote it before its integers went inline.
const Bytes kNewSaveBoxed = Join({
    {kHeader, "SerializationHeader"},
    {kLibrary, "BinaryLibrary 2"},
    {GameDataRoot(), "GameData 1 -> 3"},
    {DictionaryRows(test::kDictStrObj, test::kPairStrObj, 6, 7), "six sets"},
    {Cat({Hex("07 05000000 00 01000000"), I32(6), Hex("03"), Lps(test::kPairStrObj)}), "BinaryArray 5, Single, [6]"},
    {Cat({FirstPair(test::kPairStrObj, "01 02"), Str(7, "levelunlock"), Ref(8)}), "pair -6"},
    {Cat({NextPair(-9), Str(10, "CharacterUnlock"), Ref(11)}), "pair -9"},
    {Cat({NextPair(-12), Str(13, "Coin"), Ref(14)}), "pair -12"},
    {Cat({NextPair(-15), Str(16, "HintPoint"), Ref(17)}), "pair -15"},
    {Cat({NextPair(-18), Str(19, "SaveMe"), Ref(20)}), "pair -18"},
    {Cat({NextPair(-21), Str(22, "LevelPlaying"), Ref(23)}), "pair -21"},
    {FirstTextList(8, 24, 1, 1), "List<string> 8"},
    {NextTextList(11, 25, 1, 1), "List<string> 11"},
    {FirstBoxedInt(14, 0), "boxed Int32 14 = 0"},
    {NextBoxedInt(17, 14, 10), "boxed 17 = 10"},
    {NextBoxedInt(20, 14, 3), "boxed 20 = 3"},
    {LevelDataRecord(23, 26, "w1", "0"), "LevelData 23 { w1, 0 }"},
    {Cat({StringArray(24, 4), Str(28, "w1.0"), Hex("0D 03")}), "string[4] 24"},
    {Cat({StringArray(25, 4), Str(29, "cube"), Hex("0D 03")}), "string[4] 25"},
    {Hex("0B"), "MessageEnd"},
});

const Bytes kFullSave = Join({
    {kHeader, "SerializationHeader"},
    {kLibrary, "BinaryLibrary 2"},
    {GameDataRoot(), "GameData 1 -> 3"},
    {DictionaryRows(test::kDictStrObj, test::kPairStrObj, 12, 7), "twelve sets, seven keys, seven buckets"},
    {Cat({Hex("07 05000000 00 01000000"), I32(7), Hex("03"), Lps(test::kPairStrObj)}), "BinaryArray 5 of 7 pairs"},
    {Cat({FirstPair(test::kPairStrObj, "01 02"), Str(7, "levelunlock"), Ref(8)}), "pair -6"},
    {Cat({NextPair(-9), Str(10, "CharacterUnlock"), Ref(11)}), "pair -9"},
    {Cat({NextPair(-12), Str(13, "Coin"), InlineInt(125)}), "pair -12: Coin 125"},
    {Cat({NextPair(-14), Str(15, "HintPoint"), InlineInt(7)}), "pair -14: HintPoint 7"},
    {Cat({NextPair(-16), Str(17, "SaveMe"), InlineInt(2)}), "pair -16: SaveMe 2"},
    {Cat({NextPair(-18), Str(19, "LevelPlaying"), Ref(20)}), "pair -18"},
    {Cat({NextPair(-21), Str(22, "Inventory"), Ref(23)}), "pair -21"},
    {FirstTextList(8, 24, 5, 5), "levels: five Adds, capacity 8"},
    {NextTextList(11, 25, 2, 2), "characters: two Adds"},
    {LevelDataRecord(20, 26, "w1", "4"), "LevelData 20 { w1, 4 }"},
    {NextTextList(23, 28, 2, 2), "inventory"},
    {Cat({StringArray(24, 8), Str(29, "w1.0"), Str(30, "w1.1"), Str(31, "w1.2"), Str(32, "w1.3"), Str(33, "w1.4"),
          Hex("0D 03")}),
     "string[8] 24"},
    {Cat({StringArray(25, 4), Str(34, "cube"), Str(35, "robot"), Hex("0D 02")}), "string[4] 25"},
    {Cat({StringArray(28, 4), Str(36, "key_red"), Str(37, "key_blue"), Hex("0D 02")}), "string[4] 28"},
    {Hex("0B"), "MessageEnd"},
});

const Bytes kPurchase = Join({
    {kHeader, "SerializationHeader"},
    {kLibrary, "BinaryLibrary 2"},
    {Cat({Hex("05 01000000"), Lps("PurchaseData"), I32(1), Lps("prices"), Hex("03"), Lps(test::kDictStrStr), I32(2),
          Ref(3)}),
     "PurchaseData 1 { prices } -> 3"},
    {DictionaryRows(test::kDictStrStr, test::kPairStrStr, 3, 3), "three sets, three buckets"},
    {Cat({Hex("07 05000000 00 01000000"), I32(3), Hex("03"), Lps(test::kPairStrStr)}), "BinaryArray 5 of 3 pairs"},
    {Cat({FirstPair(test::kPairStrStr, "01 01"), Str(7, "consumable_hint_10"), Str(8, "$0.99")}),
     "pair -6 { key: String, value: String }, both inline"},
    {Cat({NextPair(-9), Str(10, "consumable_hint_20"), Str(11, "$1.99")}), "pair -9"},
    {Cat({NextPair(-12), Str(13, "consumable_saveme_25"), Str(14, "0,99 \xE2\x82\xAC")}), "pair -12: 8 UTF-8 bytes"},
    {Hex("0B"), "MessageEnd"},
});

const Bytes kDataState = Join({
    {kHeader, "SerializationHeader"},
    {kLibrary, "BinaryLibrary 2"},
    {Cat({Hex("05 01000000"), Lps("DataState"), I32(5), Lps("unLock"), Lps("data"), Lps("pointPlayerX"),
          Lps("pointPlayerY"), Lps("pointPlayerZ"), Hex("00 03 00 00 00"), Hex("01"), Lps(test::kListState),
          Hex("0B 0B 0B"), I32(2)}),
     "DataState 1: Boolean, SystemClass List<StructState>, three Singles"},
    {Cat({Hex("00"), Ref(3), Hex("0000803F 00000040 00004040")}), "false, ->3, (1, 2, 3)"},
    {Cat({Hex("04 03000000"), Lps(test::kListState), I32(3), Lps("_items"), Lps("_size"), Lps("_version"),
          Hex("04 00 00"), Lps("StructState[]"), I32(2), Hex("08 08")}),
     "List 3 { _items: Class StructState[] in library 2 }"},
    {Cat({Ref(4), I32(3), I32(3)}), "->4, size 3, version 3"},
    {Cat({Hex("07 04000000 00 01000000 04000000 04"), Lps("StructState"), I32(2)}), "BinaryArray 4, Single, [4], Class"},
    {Cat({Ref(5), Ref(6), Ref(7), Hex("0A")}), "three references, one null"},
    {Cat({Hex("05 05000000"), Lps("StructState"), I32(6), Lps("id"), Lps("countMove"), Lps("isMoved"),
          Lps("pointSaveMeX"), Lps("pointSaveMeY"), Lps("pointSaveMeZ"), Hex("01 00 00 00 00 00"), Hex("08 01 0B 0B 0B"),
          I32(2)}),
     "StructState 5 metadata"},
    {Cat({Str(8, "0_Mover"), I32(2), Hex("01"), Hex("0000C03F 00000000 000000C0")}), "0_Mover, 2, true, (1.5, 0, -2)"},
    {Cat({Hex("01 06000000 05000000"), Str(9, "1_Mover"), I32(0), Hex("00"), Hex("00004040 0000803F 00000000")}),
     "StructState 6 reuses 5"},
    {Cat({Hex("01 07000000 05000000"), Str(10, "0_LoopMover"), I32(0), Hex("00"), Hex("000080BF 00002040 00008040")}),
     "StructState 7"},
    {Hex("0B"), "MessageEnd"},
});

GameData NewSave() {
  GameData save;
  auto& d = save.data.emplace();
  d.Set("levelunlock", TextList{"w1.0"});
  d.Set("CharacterUnlock", TextList{"cube"});
  d.Set("Coin", 0);
  d.Set("HintPoint", 10);
  d.Set("SaveMe", 3);
  d.Set("LevelPlaying", LevelData("w1", "0"));
  return save;
}

GameData FullSave() {
  GameData save = NewSave();
  auto& d = *save.data;
  auto& levels = std::get<TextList>(*d.Find("levelunlock"));
  for (const char* name : {"w1.1", "w1.2", "w1.3", "w1.4"}) levels.Add(name);
  TextList characters = std::get<TextList>(*d.Find("CharacterUnlock"));
  characters.Add("robot");
  d.Set("CharacterUnlock", characters);
  d.Set("Coin", 125);
  d.Set("HintPoint", 7);
  d.Set("SaveMe", 2);
  d.Set("LevelPlaying", LevelData("w1", "4"));
  d.Set("Inventory", TextList{"key_red", "key_blue"});
  return save;
}

PurchaseData Prices() {
  PurchaseData p;
  auto& d = p.prices.emplace();
  d.Set("consumable_hint_10", "$0.99");
  d.Set("consumable_hint_20", "$1.99");
  d.Set("consumable_saveme_25", "0,99 \xE2\x82\xAC");
  return p;
}

DataState Snapshot() {
  DataState s;
  s.data = NetList<StructState>{{"0_Mover", 2, true, 1.5f, 0.0f, -2.0f},
                                {"1_Mover", 0, false, 3.0f, 1.0f, 0.0f},
                                {"0_LoopMover", 0, false, -1.0f, 2.5f, 4.0f}};
  s.pointPlayerX = 1;
  s.pointPlayerY = 2;
  s.pointPlayerZ = 3;
  return s;
}

struct GoldenCase {
  const char* file;
  const Bytes* expected;
  nrbf::Result<Bytes> (*encode)();
};

const GoldenCase kCases[] = {
    {"new_save.bin", &kNewSave, [] { return NewSave().Encode(); }},
    {"full_save.bin", &kFullSave, [] { return FullSave().Encode(); }},
    {"purchase_data.bin", &kPurchase, [] { return Prices().Encode(); }},
    {"data_state.bin", &kDataState, [] { return Snapshot().Encode(); }},
};

TEST(GoldenSave, WriterMatchesTheAnnotatedLayoutAndTheGoldenFile) {
  for (const GoldenCase& c : kCases) {
    SCOPED_TRACE(c.file);
    auto written = c.encode();
    ASSERT_TRUE(written.ok()) << written.error().ToString();
    EXPECT_EQ(*written, *c.expected);
    EXPECT_EQ(test::ReadFile(test::TestPath(std::string("nrbf/golden/") + c.file)), *c.expected);
  }
}

TEST(GoldenSave, GoldenFilesDecodeToTheRecordsThatWroteThem) {
  EXPECT_EQ(GameData::Decode(kNewSave).value(), NewSave());
  // A save written before the integers went inline still loads, and is written the new way.
  const Bytes old = test::ReadFile(test::TestPath("nrbf/golden/new_save_boxed_ints.bin"));
  EXPECT_EQ(old, kNewSaveBoxed);
  auto loaded = GameData::Decode(old);
  ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
  EXPECT_EQ(*loaded, NewSave());
  EXPECT_EQ(loaded->Encode().value(), kNewSave);
  EXPECT_EQ(GameData::Decode(kFullSave).value(), FullSave());
  EXPECT_EQ(PurchaseData::Decode(kPurchase).value(), Prices());
  EXPECT_EQ(DataState::Decode(kDataState).value(), Snapshot());
}

}  // namespace
}  // namespace voxelle
