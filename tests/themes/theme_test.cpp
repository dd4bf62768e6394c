#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/HeadlessApp.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "game/core/GameManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/catalogue/WorldTheme.h"
#include "game/level/LevelLook.h"
#include "game/level/WorldLighting.h"
#include "game/camera/BackgroundMesh.h"
#include "engine/core/Api.h"
#include "engine/view/Material.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Texture2D.h"
#include <cmath>
#include "game/app/GameScene.h"
#include "support/TestGame.h"

namespace voxelle {
namespace {

namespace fs = std::filesystem;

TEST(WorldTheme, ReadsEverySettingAndRefusesMistakes) {
  std::string error;
  auto rig = WorldTheme::Rig(nlohmann::json::parse(R"({"sun": "#ff8000", "sunIntensity": 1.5, "sunAngles": [30, 200],
      "skyTop": "#102030", "skyBottom": "#405060", "ambientIntensity": 0.4, "shadowStrength": 0.8})"),
                             error);
  ASSERT_NE(rig, nullptr) << error;
  const auto* l = rig->root().GetComponent<WorldLighting>();
  EXPECT_EQ(l->sun, Rgba::FromHex(0xFF8000));
  EXPECT_FLOAT_EQ(l->sunIntensity, 1.5f);
  EXPECT_FLOAT_EQ(l->sunAngles.y, 200.f);
  EXPECT_EQ(l->skyTop, Rgba::FromHex(0x102030));

  const struct {
    const char* json;
    const char* error;
  } bad[] = {
      {R"({"sunn": "#ffffff"})", "theme.sunn: unknown setting"},
      {R"({"sun": "orange"})", "theme.sun: not a valid value"},
      {R"({"sunIntensity": 99})", "theme.sunIntensity: not a valid value"},
      {R"({"sunAngles": [30]})", "theme.sunAngles: not a valid value"},
      {R"([1, 2])", "theme: must be an object"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.json);
    error.clear();
    EXPECT_EQ(WorldTheme::Rig(nlohmann::json::parse(b.json), error), nullptr);
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
}

struct ThemedGame {
  fs::path dir = fs::temp_directory_path() / ("voxelle-theme-" + std::to_string(::getpid()));
  LevelLook look;
  std::unique_ptr<HeadlessApp> app;
  std::unique_ptr<GameAssembly> assembly;
  GameScene game;
  ThemedGame() {
    // Two worlds of their own light, the first of two levels.
    const struct {
      const char* name;
      const char* theme;
      int levels;
    } worlds[] = {{"w1", R"({"sun": "#ff0000", "skyTop": "#220011", "skyBottom": "#001122"})", 2},
                  {"w2", R"({"sun": "#00ff00", "skyTop": "#113322", "skyBottom": "#334455"})", 1}};
    for (const auto& w : worlds) {
      fs::create_directories(dir / "worlds" / w.name);
      std::string list;
      for (int i = 0; i < w.levels; ++i) {
        list += (i ? ", \"" : "\"") + std::to_string(i) + ".json\"";
        std::ofstream(dir / "worlds" / w.name / (std::to_string(i) + ".json"))
            << R"({"format": 1, "name": "t", "start": [0, 1, 0],
            "pieces": [{"kind": "block", "at": [0, 0, 0]}, {"kind": "exit", "at": [0, 0, 1]}]})";
      }
      std::ofstream(dir / "worlds" / w.name / "world.json")
          << R"({"name": ")" << w.name << R"(", "levels": [)" << list << R"(], "theme": )" << w.theme << "}";
    }
    auto report = WorldCatalogue::Load(dir / "worlds", look);
    EXPECT_TRUE(report.errors.empty());
    RuntimeOptions o;
    o.dataDir = dir / "save";
    app = std::make_unique<HeadlessApp>(o);
    assembly = std::make_unique<GameAssembly>(app->runtime(), Platform{},
                                              voxelle::testing::GameOptions(std::move(report.worlds), {false}));
    game = assembly->game;
    app->Step();
  }
  ~ThemedGame() {
    assembly.reset();
    app.reset();
    fs::remove_all(dir);
  }
};

TEST(WorldTheme, TheWorldsLevelsTakeItsLightAndTheMenuGivesTheSceneItsOwnBack) {
  ThemedGame g;  // the first launch goes straight into w1.0
  const Rgba before = Light().color;
  const Rgba clear = Camera().backgroundColor;
  EXPECT_EQ(Light::sun()->color, Rgba::FromHex(0xFF0000));
  g.app->Step();
  // The backdrop takes its own sky as the scene starts; the world's must win.
  const auto* back = FindObjectOfType<BackgroundMesh>();
  ASSERT_TRUE(back && back->render);
  const auto& sky = *back->render->sharedMaterial()->mainTexture;
  const Rgba top = sky.GetPixel(0, sky.height() - 1), bottom = sky.GetPixel(0, 0);
  EXPECT_TRUE(std::fabs(top.r - 0x22 / 255.f) < 0.02f || std::fabs(bottom.r - 0x22 / 255.f) < 0.02f)
      << "one end of the gradient is the world's sky top";
  LevelManager::Instance->ResetLight();
  g.app->Step();
  EXPECT_EQ(Light::sun()->color, before);
  LevelManager::Instance->nextLevel = LevelData("w1", "0");
  GameManager::Instance->StartGame();
  g.app->Step();
  EXPECT_EQ(Light::sun()->color, Rgba::FromHex(0xFF0000));
  EXPECT_EQ(g.game.camera->backgroundColor, Rgba::FromHex(0x001122));
  LevelManager::Instance->ResetLight();
  g.app->Step();
  EXPECT_EQ(Light::sun()->color, before);
  EXPECT_EQ(g.game.camera->backgroundColor, clear);
}

// Entering a level of the world whose light is up keeps its rig (a retry, the
// next level); a level of another world brings that world's; every entry is
// lit as one from the menu would be.
TEST(WorldTheme, ALevelOfTheSameWorldKeepsItsRigAndAnotherWorldsBringsItsOwn) {
  ThemedGame g;  // in w1.0
  g.app->Step();
  const Ref<WorldLighting> w1Rig(FindObjectOfType<WorldLighting>());
  ASSERT_TRUE(w1Rig);
  const struct {
    const char* world;
    const char* level;
    Rgba sun, background;
    bool sameRig;
  } steps[] = {
      {"w1", "0", Rgba::FromHex(0xFF0000), Rgba::FromHex(0x001122), true},   // a retry
      {"w1", "1", Rgba::FromHex(0xFF0000), Rgba::FromHex(0x001122), true},   // the next level
      {"w2", "0", Rgba::FromHex(0x00FF00), Rgba::FromHex(0x334455), false},  // another world
      {"w1", "1", Rgba::FromHex(0xFF0000), Rgba::FromHex(0x001122), false},  // and back
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.world) + "." + s.level);
    LevelManager::Instance->nextLevel = LevelData(s.world, s.level);
    GameManager::Instance->StartGame();
    g.app->Step();
    EXPECT_EQ(FindObjectsOfType<WorldLighting>().size(), 1u) << "one rig up";
    EXPECT_EQ(FindObjectOfType<WorldLighting>() == w1Rig.get(), s.sameRig);
    EXPECT_EQ(Light::sun()->color, s.sun);
    EXPECT_EQ(g.game.camera->backgroundColor, s.background);
  }
}

}  // namespace
}  // namespace voxelle
