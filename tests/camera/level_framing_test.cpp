// Every level of the game's own worlds, opened as a player opens it, in the
// window shapes of a portrait phone, a tall phone, a tablet and a landscape
// desktop: the level's box is on screen whole, clear of the title card, and
// big (at least 60% of the screen's shorter side). Prints the table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/app/HeadlessApp.h"
#include "engine/view/Camera.h"
#include "engine/widgets/RectTransform.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/LevelFraming.h"
#include "game/catalogue/LevelManager.h"
#include "game/catalogue/WorldCatalogue.h"
#include "game/level/LevelLook.h"
#include "game/app/GameScene.h"
#include "game/ui/InterfaceScene.h"
#include "game/ui/LevelNameUI.h"
#include "game/ui/UIManager.h"
#include "support/TestGame.h"

namespace voxelle::testing {
namespace {

namespace fs = std::filesystem;

struct Shape {
  int width, height;
};

struct Seen {
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;  // screen pixels, y up
};

Seen Project(const Camera& camera, const Bounds& box) {
  Seen s;
  const Vec3 lo = box.min(), hi = box.max();
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = camera.WorldToScreenPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    s.x0 = std::min(s.x0, p.x), s.x1 = std::max(s.x1, p.x), s.y0 = std::min(s.y0, p.y), s.y1 = std::max(s.y1, p.y);
  }
  return s;
}

TEST(LevelFramingInGame, EveryLevelFillsMostOfTheScreenWholeAndClearOfTheTitleCard) {
  const Shape shapes[] = {{540, 960}, {390, 844}, {1024, 768}, {1280, 720}};
  std::printf("%-6s %-10s %9s %9s %s\n", "level", "window", "fill", "fov", "box (px, y up)");
  for (const Shape shape : shapes) {
    const fs::path dir = fs::temp_directory_path() / ("voxelle-framing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
      RuntimeOptions o;
      o.dataDir = dir;
      HeadlessApp app{o};
      app.runtime().screen().width = shape.width;
      app.runtime().screen().height = shape.height;
      const auto worlds = voxelle::testing::ShippedWorlds();
      GameAssembly game(app.runtime(), Platform{}, voxelle::testing::GameOptions(worlds));
      const GameScene& g = game.game;
      const InterfaceScene& ui = game.ui;
      app.Step();
      app.RunFrames(60);
      int count = 0;
      for (const World& w : worlds) {
        for (std::size_t i = 0; i < w.levels.size(); ++i, ++count) {
          const std::string name = w.name + "." + std::to_string(i);
          LevelManager::Instance->nextLevel = LevelData(w.name, std::to_string(i));
          ui.ui->StartGame();
          app.RunFrames(75);  // the fade, the level's first frames, the view easing in
          ASSERT_NE(LevelManager::Instance->data, nullptr) << name;
          Bounds box;
          ASSERT_TRUE(LevelFraming::LevelBox(*LevelManager::Instance->data, box)) << name;
          const Seen s = Project(*g.camera, box);
          const float shorter = float(std::min(shape.width, shape.height));
          const float fill = std::max(s.x1 - s.x0, s.y1 - s.y0) / shorter;
          const float fov = CameraFollow::Instance->fieldOfView;
          std::printf("%-6s %4dx%-5d %8.0f%% %9.1f %.0f..%.0f x %.0f..%.0f\n", name.c_str(), shape.width, shape.height,
                      fill * 100.f, fov, s.x0, s.x1, s.y0, s.y1);
          const std::string where = name + " in " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
          EXPECT_GE(fill, 0.6f) << where;
          EXPECT_GE(fov, 20.f) << where;
          EXPECT_LE(fov, 70.f) << where;
          EXPECT_TRUE(s.x0 >= 0 && s.y0 >= 0 && s.x1 <= float(shape.width) && s.y1 <= float(shape.height))
              << where << " is clipped";
          auto* card = app.scene().FindObjectOfType<LevelNameUI>(true);
          ASSERT_NE(card, nullptr);
          const auto c = RectTransform::Resolve(card->gameObject()).ScreenCorners();
          const float cardBottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
          EXPECT_LE(s.y1, cardBottom) << where << " reaches under the title card";
        }
      }
      EXPECT_EQ(count, 31);
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace voxelle::testing
