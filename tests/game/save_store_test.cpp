#include <gtest/gtest.h>

#include <fstream>

#include "TinyWorld.h"
#include "engine/core/Log.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/RenderMesh.h"
#include "game/camera/CameraFollow.h"
#include "game/save/FileData.h"
#include "game/catalogue/LevelState.h"
#include "game/save/records/data_state.h"
#include "game/level/LoopMover.h"
#include "game/level/Mover.h"
#include "game/ui/OptionUI.h"

using namespace voxelle;
using voxelle::testing::LevelBuilder;
using voxelle::testing::TinyWorld;
namespace fs = std::filesystem;

namespace {
std::shared_ptr<Template> Flat() { return voxelle::testing::FixtureLevel("game/levels/flat.json"); }

GameData ReadSave(const fs::path& dir) {
  std::ifstream in(dir / "DataGame", std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto g = GameData::Decode(bytes);
  EXPECT_TRUE(g.ok()) << (g.ok() ? "" : g.error().ToString());
  return g.ok() ? *g : GameData{};
}

void WriteRaw(const fs::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
}
}  // namespace

TEST(SaveStore, AFirstLaunchWritesTheNewSaveAndTheOptionDefaults) {
  TinyWorld w({Flat()});
  DataManager& d = *DataManager::instance;
  EXPECT_TRUE(d.isFirstInit);
  const GameData g = ReadSave(w.dataDir);
  ASSERT_TRUE(g.data.has_value());
  std::vector<std::string> keys;
  for (const auto& e : g.data->entries()) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"levelunlock", "CharacterUnlock", "Coin", "HintPoint", "SaveMe",
                                            "LevelPlaying"}));
  EXPECT_EQ(std::get<std::int32_t>(*g.data->Find("HintPoint")), 10);
  EXPECT_EQ(std::get<std::int32_t>(*g.data->Find("SaveMe")), 3);
  EXPECT_TRUE(d.CheckUnlockLevel("w1.0"));
  EXPECT_FALSE(d.CheckUnlockLevel("W1.0")) << "level names compare exactly";
  EXPECT_TRUE(d.CheckUnlockCharacter("CUBE")) << "character keys are lower-cased";
  EXPECT_EQ(d.GetInventory()->size(), 0u);
  Prefs& p = w.app.runtime().prefs();
  EXPECT_FLOAT_EQ(p.GetFloat(OptionUI::KEY_SWIPE), 100.f);
  EXPECT_EQ(p.GetInt(GameKey::CAMERA_IS_LOCKED), 1);
}

TEST(SaveStore, UnlockingTwiceKeepsBothEntries) {
  TinyWorld w({Flat()});
  DataManager::instance->UnLockLevel("w1.1");
  DataManager::instance->UnLockLevel("w1.1");
  const auto* list = std::get_if<TextList>(DataManager::instance->gameData().data->Find("levelunlock"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->items(), (std::vector<std::string>{"w1.0", "w1.1", "w1.1"}));
  EXPECT_TRUE(DataManager::instance->CheckUnlockLevel("w1.1"));
  DataManager::instance->UnlockCharacter("Robot");
  DataManager::instance->UnlockCharacter("ROBOT");
  EXPECT_EQ(std::get<TextList>(*DataManager::instance->gameData().data->Find("CharacterUnlock")).size(), 2u);
}

TEST(SaveStore, SettersChangeMemoryOnlyUntilASaveMoment) {
  fs::path dir;
  {
    TinyWorld w({Flat()});
    DataManager::instance->SetCoin(5);
    w.keepData = true;
    dir = w.dataDir;
  }  // a forced stop: no pause notification
  {
    TinyWorld w({Flat()}, dir);
    EXPECT_EQ(DataManager::instance->GetCoin(), 0);
    DataManager::instance->SetCoin(7);
    w.app.runtime().Pause(true);
    w.keepData = true;
  }
  TinyWorld w({Flat()}, dir);
  EXPECT_EQ(DataManager::instance->GetCoin(), 7);
}

TEST(SaveStore, AnUnreadableSaveIsKeptAsideAndANewOneMade) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  PurchaseData other;
  other.prices.emplace().Set("consumable_hint_10", "0,99 €");
  const Case cases[] = {{"another record kind", *other.Encode()},
                        {"garbage", {0x00, 0x01, 0x00, 0x00, 0x00, 0xff}},
                        {"truncated", [] {
                           auto b = *GameData{}.Encode();
                           b.resize(b.size() / 2);
                           return b;
                         }()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = TinyWorld::FreshDataDir();
    WriteRaw(dir, "DataGame", c.bytes);
    LogCapture logs;
    TinyWorld w({Flat()}, dir);
    EXPECT_TRUE(logs.Contains("[Data] Player Data got problem :( sorry to create new one."));
    EXPECT_TRUE(DataManager::instance->isFirstInit);
    EXPECT_TRUE(DataManager::instance->CheckUnlockLevel("w1.0"));
    EXPECT_TRUE(fs::exists(dir / "DataGame.damaged"));
    EXPECT_EQ(fs::file_size(dir / "DataGame.damaged"), c.bytes.size());
    EXPECT_FALSE(DataManager::instance->CheckUnlockLevel("DataGame.damaged"));
  }
}

TEST(SaveStore, ANewSaveBringsBackLevelsFromSnapshotFiles) {
  const fs::path dir = TinyWorld::FreshDataDir();
  WriteRaw(dir, "w2.3", *DataState{}.Encode());
  WriteRaw(dir, "world1.vx", {1, 2, 3});
  WriteRaw(dir, "other", {1});
  TinyWorld w({Flat()}, dir);
  EXPECT_TRUE(DataManager::instance->CheckUnlockLevel("w2.3"));
  EXPECT_TRUE(DataManager::instance->CheckUnlockLevel("world1.vx")) << "any name starting with w is taken";
  EXPECT_FALSE(DataManager::instance->CheckUnlockLevel("other"));
}

TEST(SaveStore, ThePriceListIsWrittenAtOnceAndAnEmptyOneIgnored) {
  TinyWorld w({Flat()});
  int raised = 0;
  DataManager::updateReferences += Delegate<>([&] { ++raised; });
  DataManager::instance->SavePricePurchase(std::nullopt);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(fs::exists(w.dataDir / "PurchaseData"));
  PurchaseData::Dictionary prices;
  prices.Set("consumable_saveme_50", "1,99 €");
  DataManager::instance->SavePricePurchase(prices);
  EXPECT_EQ(raised, 1);
  auto back = FileData::LoadFile<PurchaseData>("PurchaseData");
  ASSERT_TRUE(back.ok());
  ASSERT_TRUE(back->has_value());
  EXPECT_EQ(*(*back)->prices->Find("consumable_saveme_50"), "1,99 €");
}

TEST(SaveStore, AFailedWriteIsLoggedAndTheGameGoesOn) {
  TinyWorld w({Flat()});
  // The data directory disappears under the game and a file takes its name.
  fs::remove_all(w.dataDir);
  std::ofstream(w.dataDir) << "not a directory";
  LogCapture logs;
  DataManager::instance->SetCoin(3);
  w.app.runtime().Pause(true);
  EXPECT_TRUE(logs.Contains("[Data] could not write the save"));
  w.Roll('D');
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  fs::remove(w.dataDir);
}

TEST(SaveStore, TheInventoryHandedOutIsTheStoredListItself) {
  TinyWorld w({Flat()});
  auto items = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"key"});
  DataManager::instance->SetInventory(items);
  auto held = DataManager::instance->GetInventory();
  EXPECT_EQ(held.get(), items.get());
  held->push_back("gem");  // a pick-up before the first revive copy reaches the save
  w.app.runtime().Pause(true);
  const GameData g = ReadSave(w.dataDir);
  EXPECT_EQ(std::get<TextList>(*g.data->Find("Inventory")).items(), (std::vector<std::string>{"key", "gem"}));
}

namespace {
// A level with 3 movers and 2 loop movers, for the snapshot.
std::shared_ptr<Template> Movers() {
  LevelBuilder b;
  b.Floor(0, 0, 0, 1);
  b.PlayerPoint(0, 0);
  for (int i = 0; i < 3; ++i) {
    SceneObject* m = b.Block(5, 0, float(i), "Platform");
    m->AddComponent<TurnTrigger>();
    auto* mv = m->AddComponent<Mover>();
    mv->direction = Direction::Left;
    mv->countMove = 2;
  }
  for (int i = 0; i < 2; ++i) {
    SceneObject* l = b.Block(-5, 0, float(i), "Conveyor");
    l->AddComponent<TurnTrigger>();
    auto* lm = l->AddComponent<LoopMover>();
    SceneObject* a = b.root().CreateChild("a");
    SceneObject* z = b.root().CreateChild("z");
    a->transform().SetLocalPosition({-5, 0, float(i)});
    z->transform().SetLocalPosition({-5, 0, float(i) + 10});
    lm->points = {a, z};
  }
  b.root().AddComponent<LevelState>();
  return b.Build();
}
}  // namespace

TEST(Snapshot, NamesEveryMoverAndWritesThemInOrder) {
  TinyWorld w({Movers()});
  auto* ls = w.app.scene().FindObjectOfType<LevelState>();
  ASSERT_NE(ls, nullptr);
  ASSERT_TRUE(ls->Init("w1.0"));
  w.Roll('D');  // platforms take a step; the revive copies are from before it
  w.Drag('U', 10);  // a new gesture records the copies after that step
  w.Settle();
  LogCapture logs;
  ASSERT_TRUE(ls->SaveState());
  EXPECT_TRUE(logs.Contains("Save"));
  auto file = FileData::LoadFile<DataState>("w1.0");
  ASSERT_TRUE(file.ok());
  ASSERT_TRUE(file->has_value());
  const DataState& s = **file;
  std::vector<std::string> ids;
  for (const auto& e : s.data->items()) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"0_Mover", "1_Mover", "2_Mover", "0_LoopMover", "1_LoopMover"}));
  EXPECT_EQ(s.data->items()[0].countMove, 1);
  EXPECT_NEAR(s.data->items()[0].pointSaveMeX, 6, 1e-4) << "one step of a 3-unit box along +X";
  EXPECT_NEAR(s.pointPlayerZ, 1, 1e-4) << "the 2nd gesture refreshed the revive point";
}

TEST(Snapshot, RestoresTheMoversAndThePlayerPointInANewLevel) {
  fs::path dir;
  {
    TinyWorld w({Movers()});
    auto* ls = w.app.scene().FindObjectOfType<LevelState>();
    ASSERT_TRUE(ls->Init("w1.0"));
    w.Roll('D');
    w.Drag('U', 10);
    w.Settle();
    w.state->_pointSaveMe = {0, 1, 1};
    ASSERT_TRUE(ls->SaveState());
    w.keepData = true;
    dir = w.dataDir;
  }
  TinyWorld w({Movers()}, dir);
  w.game->StartGame();  // the menu stays on later launches
  w.app.Step();
  auto* ls = w.app.scene().FindObjectOfType<LevelState>();
  ASSERT_TRUE(ls->Init("w1.0"));
  EXPECT_EQ(ls->movers()[0]->countMoveNow(), 1);
  EXPECT_NEAR(ls->movers()[0]->transform().localPosition().x, 6, 1e-4) << "restored at once, no glide";
  w.app.Step();
  EXPECT_NEAR(w.cube->transform().position().z, 1, 1e-4) << "the player follows one frame later";
}

TEST(Snapshot, ResetAndSaveRespectTheGameState) {
  TinyWorld w({Movers()});
  auto* ls = w.app.scene().FindObjectOfType<LevelState>();
  ASSERT_TRUE(ls->Init("w1.0"));
  ASSERT_TRUE(ls->SaveState());
  w.game->SetState(GameState::None);
  ASSERT_TRUE(ls->ResetState(false));
  {
    auto kept = FileData::LoadFile<DataState>("w1.0");
    ASSERT_TRUE(kept.ok() && kept->has_value());
    EXPECT_TRUE(kept.value()->data.has_value()) << "not Playing: untouched";
  }
  fs::remove(w.dataDir / "w1.0");
  ASSERT_TRUE(ls->SaveState());
  EXPECT_FALSE(fs::exists(w.dataDir / "w1.0")) << "outside Playing nothing is written";
  w.game->SetState(GameState::Playing);
  ASSERT_TRUE(ls->SaveState());
  w.game->SetState(GameState::None);
  ASSERT_TRUE(ls->ResetState(true));
  auto after = FileData::LoadFile<DataState>("w1.0");
  ASSERT_TRUE(after.ok() && after->has_value());
  EXPECT_FALSE(after.value()->data.has_value()) << "forced: the movers are cleared in any state";
}

TEST(Snapshot, TheFieldOfViewFramesTheGround) {
  LevelBuilder b;
  b.Floor(0, 0, 0, 0);
  b.PlayerPoint(0, 0);
  auto mesh = std::make_shared<RenderMesh>("ground");
  mesh->SetVertices({{-5, 0, -2}, {5, 0, 2}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2});
  b.root().transform().GetChild(0)->gameObject().AddComponent<MeshFilter>()->mesh = mesh;
  b.root().AddComponent<LevelState>();
  TinyWorld w({b.Build()});
  w.app.scene().CreateObject("Rig")->AddComponent<CameraFollow>();
  w.camera->transform().SetPosition({0, 20, 0});  // the level root is at the origin
  int framed = 0;
  CameraFollow::Instance->HasNewLevelFOVNotifier += Delegate<>([&] { ++framed; });
  w.game->StartGame();
  w.app.Step();
  EXPECT_NEAR(CameraFollow::Instance->fieldOfView, 63.13f, 0.01f);
  EXPECT_EQ(framed, 1);
}

TEST(SaveStore, CountsAreWrittenInlineAndASaveWrittenTheOldWayStillLoads) {
  fs::path dir;
  {
    TinyWorld w({Flat()});
    w.keepData = true;
    dir = w.dataDir;
    std::ifstream in(dir / "DataGame", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (const std::string key : {"Coin", "HintPoint", "SaveMe"}) {
      SCOPED_TRACE(key);
      // The key's string record (length-prefixed), then MemberPrimitiveTyped (8) of Int32 (8).
      const std::string lps = std::string(1, char(key.size())) + key;
      const std::size_t at = bytes.find(lps);
      ASSERT_NE(at, std::string::npos);
      ASSERT_GE(bytes.size(), at + lps.size() + 2);
      EXPECT_EQ(bytes[at + lps.size()], '\x08');
      EXPECT_EQ(bytes[at + lps.size() + 1], '\x08');
    }
    EXPECT_EQ(bytes.find("System.Int32"), std::string::npos) << "no boxed-integer class record";
  }
  // A save of 125 coins, 7 hints and 2 revives as the game wrote it with System.Int32 records.
  fs::copy_file(fs::path(VOXELLE_TEST_DATA_DIR) / "nrbf/golden/full_save_boxed_ints.bin", dir / "DataGame",
                fs::copy_options::overwrite_existing);
  TinyWorld w({Flat()}, dir);
  EXPECT_FALSE(DataManager::instance->isFirstInit);
  EXPECT_FALSE(fs::exists(dir / "DataGame.damaged"));
  EXPECT_EQ(DataManager::instance->GetCoin(), 125);
  EXPECT_EQ(DataManager::instance->GetHintPoint(), 7);
  EXPECT_EQ(DataManager::instance->GetSaveMe(), 2);
}
