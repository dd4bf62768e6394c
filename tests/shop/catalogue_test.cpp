#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/view/MeshFilter.h"
#include "engine/view/RenderMesh.h"
#include "game/shop/CharacterCatalogue.h"
#include "game/shop/CharacterShop.h"

using namespace voxelle;
namespace fs = std::filesystem;

TEST(CharacterCatalogue, TheGameDataHoldsEveryWayOfGettingACharacter) {
  const auto list = CharacterCatalogue::Load(VOXELLE_GAME_DATA_DIR);
  ASSERT_GE(list.size(), 12u);
  EXPECT_EQ(list[0]._keyStore, "cube");
  std::map<TypeExchange, int> ways;
  std::set<const Template*> models;
  for (const auto& c : list) {
    ++ways[c.typeExchange];
    ASSERT_TRUE(c.character) << c._keyStore;
    models.insert(c.character.get().get());
    EXPECT_TRUE(c.character->root().transform().childCount() == 0) << "the glow copy must be a model's first child";
    auto* filter = c.character->root().GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh) << c._keyStore;
  }
  EXPECT_GE(ways[TypeExchange::Coin], 4);
  EXPECT_GE(ways[TypeExchange::UnLockLevel], 3) << "one per world";
  EXPECT_EQ(ways[TypeExchange::ShareFaceBook], 1);
  EXPECT_EQ(ways[TypeExchange::ShareTwitter], 1);
  EXPECT_EQ(ways[TypeExchange::Money], 1);
  EXPECT_EQ(models.size(), list.size()) << "each character has a model of its own";
}

TEST(CharacterCatalogue, ModelsFillTheCubeWhenWorn) {
  const auto cube = CharacterCatalogue::LoadModel(fs::path(VOXELLE_GAME_DATA_DIR) / "models" / "cube.json", "cube");
  const auto& mesh = *cube->root().GetComponent<MeshFilter>()->mesh;
  const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
  // Worn at 0.025, the 40-unit model spans the unit cube around the body's centre.
  EXPECT_NEAR(lo.x * 0.025f, -0.5f, 1e-4);
  EXPECT_NEAR(hi.y * 0.025f, 0.5f, 1e-4);
  EXPECT_NEAR(hi.z * 0.025f, 0.5f, 1e-4);
}

TEST(CharacterCatalogue, FaultyFilesAreNamedAndTheShopKeepsAPlainCube) {
  const fs::path dir = fs::temp_directory_path() / ("voxelle-chars-" + std::to_string(::getpid()));
  fs::create_directories(dir / "models");
  std::ofstream(dir / "models" / "box.json") << R"({"palette":{"a":"#ff0000"},"layers":[["a"]]})";
  std::ofstream(dir / "models" / "ragged.json") << R"({"palette":{"a":"#ff0000"},"layers":[["aa","a"]]})";
  std::ofstream(dir / "models" / "odd.json") << R"({"palette":{"a":"#ff0000"},"layers":[["b"]]})";
  struct Case {
    const char* characters;
    const char* fault;  // part of the message; empty: loads
  } cases[] = {
      {R"({"characters":[{"key":"cube","name":"C","model":"box","type":"Coin"}]})", ""},
      {R"({"characters":[{"key":"cat","name":"C","model":"box","type":"Coin","price":5}]})", "entry 0 must be"},
      {R"({"characters":[{"key":"cube","name":"C","model":"box","type":"Gift"}]})", "\"Gift\""},
      {R"({"characters":[{"key":"cube","name":"C","model":"box","type":"Coin"},{"key":"cube","name":"D","model":"box","type":"Money"}]})",
       "twice"},
      {R"({"characters":[{"key":"cube","name":"C","model":"box","type":"Coin"},{"key":"cat","name":"D","model":"box","type":"Coin"}]})",
       "price above 0"},
      {R"({"characters":[{"key":"cube","name":"C","model":"box","type":"Coin","price":-3}]})", "whole number"},
      {R"({"characters":[{"key":"cube","name":"C","model":"gone","type":"Coin"}]})", "gone.json: cannot be read"},
      // A model is a file of the models folder, never one found through a path.
      {R"({"characters":[{"key":"cube","name":"C","model":"../models/box","type":"Coin"}]})", "must be a plain name"},
      {R"({"characters":[{"key":"cube","name":"C","model":"/tmp/box","type":"Coin"}]})", "must be a plain name"},
      {R"({"characters":[{"key":"cube","name":"C","model":"ragged","type":"Coin"}]})", "row 1 must be 2 characters"},
      {R"({"characters":[{"key":"cube","name":"C","model":"odd","type":"Coin"}]})", "palette lacks"},
      {R"({"characters":[{"key":"Cube","name":"C","model":"box","type":"Coin"}]})", "lower case"},
      {R"({"characters":[]})", "non-empty \"characters\""},
      // The models are read aside at once; the first fault in the file's order is still the one named.
      {R"({"characters":[{"key":"cube","name":"C","model":"box","type":"Gift"},{"key":"cat","name":"D","model":"odd","type":"Coin","price":5}]})",
       "\"Gift\""},
      {R"({"characters":[{"key":"cube","name":"C","model":"ragged","type":"Coin"},{"key":"cat","name":"D","model":"odd","type":"Coin","price":5}]})",
       "row 1 must be 2 characters"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir / "characters.json") << c.characters;
    try {
      CharacterCatalogue::Load(dir);
      EXPECT_STREQ(c.fault, "") << c.characters;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
      EXPECT_STRNE(c.fault, "") << e.what();
    }
  }
  CharacterShop shop;
  EXPECT_FALSE(CharacterCatalogue::Install(shop, dir));
  ASSERT_EQ(shop.characters.size(), 1u);
  EXPECT_TRUE(shop.GetCharacterWithKey("anyone"));
  fs::remove_all(dir);
}

// Read aside (as the program does while its window opens) or on the spot,
// the shop ends up with the same characters, and a faulty catalogue falls
// back to the plain cube the same way.
TEST(CharacterCatalogue, ReadAsideFillsTheShopAsReadingOnTheSpotDoes) {
  const fs::path faulty = fs::temp_directory_path() / ("voxelle-chars-aside-" + std::to_string(::getpid()));
  fs::create_directories(faulty / "models");
  std::ofstream(faulty / "models" / "box.json") << R"({"palette":{"a":"#ff0000"},"layers":[["a"]]})";
  std::ofstream(faulty / "characters.json")
      << R"({"characters":[{"key":"cube","name":"C","model":"box","type":"Coin"},{"key":"cat","name":"D","model":"gone","type":"Coin","price":5}]})";
  const struct {
    fs::path dir;
    bool loads;
  } cases[] = {{VOXELLE_GAME_DATA_DIR, true}, {faulty, false}, {faulty / "missing", false}};
  for (const auto& c : cases) {
    CharacterShop onTheSpot, aside;
    EXPECT_EQ(CharacterCatalogue::Install(onTheSpot, c.dir), c.loads) << c.dir;
    EXPECT_EQ(CharacterCatalogue::Install(aside, CharacterCatalogue::ReadAside(c.dir)), c.loads) << c.dir;
    ASSERT_EQ(aside.characters.size(), onTheSpot.characters.size()) << c.dir;
    for (std::size_t i = 0; i < aside.characters.size(); ++i) {
      const Character &a = aside.characters[i], &b = onTheSpot.characters[i];
      EXPECT_EQ(a._keyStore, b._keyStore);
      EXPECT_EQ(a.name, b.name);
      EXPECT_EQ(a.infinitePrice, b.infinitePrice);
      ASSERT_TRUE(a.character && b.character) << a._keyStore;
      const auto* mesh = a.character->root().GetComponent<MeshFilter>();
      ASSERT_TRUE(mesh && mesh->mesh) << a._keyStore;
      EXPECT_EQ(mesh->mesh->vertices(), b.character->root().GetComponent<MeshFilter>()->mesh->vertices())
          << a._keyStore;
    }
  }
  fs::remove_all(faulty);
}

// Models are meshed when first asked for (the worn one, the shop's), once:
// a run that never opens the shop meshes one model, not every one.
TEST(CharacterCatalogue, ModelsAreMeshedWhenFirstAskedFor) {
  CharacterShop shop;
  ASSERT_TRUE(CharacterCatalogue::Install(shop, VOXELLE_GAME_DATA_DIR));
  for (const auto& c : shop.characters) EXPECT_FALSE(c.character.assembled()) << c._keyStore;
  const auto worn = shop.GetCharacterWithKey("cat");
  ASSERT_TRUE(worn);
  EXPECT_EQ(shop.GetCharacterWithKey("CAT"), worn) << "meshed once, then shared";
  int meshed = 0;
  for (const auto& c : shop.characters) meshed += c.character.assembled() ? 1 : 0;
  EXPECT_EQ(meshed, 1);
  CharacterCatalogue::MeshAside(shop.characters).get();
  for (const auto& c : shop.characters) {
    EXPECT_TRUE(c.character.assembled()) << c._keyStore;
    EXPECT_EQ(c.character->root().name(), c._keyStore);
  }
  EXPECT_EQ(shop.GetCharacterWithKey("cat"), worn);
}
