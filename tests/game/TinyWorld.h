#pragma once
// The game around small levels of the tests' own, as GameAssembly builds
// it. Rolls are made the way a player makes them: scripted drags through the
// input layer, in the screen direction that rolls that way under the camera.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/HeadlessApp.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/Swarm.h"
#include "game/core/TurnTrigger.h"
#include "game/save/DataManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/level/EndPoint.h"
#include "game/level/Inventory.h"
#include "game/level/LevelLook.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerCube.h"
#include "game/player/RollDirections.h"
#include "game/app/GameAssembly.h"
#include "support/TestGame.h"
#include "game/player/PlayerState.h"
#include "game/services/Analytic.h"
#include "game/shop/CoinTable.h"
#include "game/ui/UIManager.h"

namespace voxelle::testing {

// Builds one level template: unit blocks on a grid, markers and volumes.
class LevelBuilder {
 public:
  explicit LevelBuilder(std::string name = "level") : tpl_(std::make_shared<Template>(std::move(name))) {
    tpl_->root().CreateChild("Ground");  // the level's first child frames the camera
  }

  // A solid block whose top face is at y + 0.5.
  SceneObject* Block(float x, float y, float z, const char* name = "Block") {
    SceneObject* b = tpl_->root().CreateChild(name);
    b->transform().SetLocalPosition({x, y, z});
    b->AddComponent<BoxCollider>();
    return b;
  }
  // A floor of blocks at height 0 over [x0, x1] × [z0, z1].
  void Floor(int x0, int x1, int z0, int z1) {
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) Block(float(x), 0, float(z));
  }
  // Where the cube starts: the cell above a block at height 0.
  void PlayerPoint(float x, float z) {
    SceneObject* p = tpl_->root().CreateChild("PlayerPoint");
    p->SetTag(GameKey::POINT_PLAYER_TAG);
    p->transform().SetLocalPosition({x, 1, z});
  }
  SceneObject* Volume(float x, float y, float z, Vec3 size, const char* tag) {
    SceneObject* v = tpl_->root().CreateChild(tag);
    v->SetTag(tag);
    v->transform().SetLocalPosition({x, y, z});
    auto* c = v->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(true);
    return v;
  }
  SceneObject* Exit(float x, float z, std::string world, std::string level) {
    SceneObject* e = Block(x, 0, z, "Exit");
    e->AddComponent<EndPoint>()->nextLevel = LevelData(std::move(world), std::move(level));
    return e;
  }
  std::shared_ptr<Template> Build() { return tpl_; }
  SceneObject& root() { return tpl_->root(); }

 private:
  std::shared_ptr<Template> tpl_;
};

struct TinyWorld {
  static std::filesystem::path FreshDataDir() {
    static int n = 0;
    auto d = std::filesystem::temp_directory_path() /
             ("voxelle-game-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(d);
    return d;
  }
  static RuntimeOptions Options(const std::filesystem::path& dir) {
    RuntimeOptions o;
    o.dataDir = dir;
    return o;
  }

  std::filesystem::path dataDir;
  bool keepData = false;  // leave the data directory for a later launch
  HeadlessApp app;
  ScriptedInput script{app.runtime().input()};
  SceneObject* cube = nullptr;
  PlayerControl* control = nullptr;
  PlayerState* state = nullptr;
  GameManager* game = nullptr;
  LevelManager* levels = nullptr;
  Swarm* swarm = nullptr;
  Camera* camera = nullptr;
  std::unique_ptr<GameAssembly> assembly;  // the whole game, when asked for

  static World W1(std::vector<std::shared_ptr<Template>> levels) {
    World w1;
    w1.name = "w1";
    w1.levels.assign(levels.begin(), levels.end());
    return w1;
  }

  // The whole game as the program assembles it (its camera rig, every
  // system, the interface as `options` say) around these levels of "w1".
  // `beforeStart` runs once the game is built, before its first frame.
  TinyWorld(std::vector<std::shared_ptr<Template>> levelsOfW1, GameAssembly::Options options,
            const std::function<void(Runtime&)>& beforeStart = {}, std::filesystem::path dir = FreshDataDir())
      : dataDir(dir), app(Options(dir)) {
    options.worlds.clear();
    options.worlds.push_back(W1(std::move(levelsOfW1)));
    assembly = std::make_unique<GameAssembly>(app.runtime(), Platform{}, std::move(options));
    cube = assembly->game.player;
    control = assembly->game.control;
    state = cube->GetComponent<PlayerState>();
    camera = assembly->game.camera;
    game = GameManager::Instance;
    levels = LevelManager::Instance;
    swarm = Swarm::Instance();
    if (beforeStart) beforeStart(app.runtime());
    app.Step();
  }

  // `levelsOfW1[i]` becomes level "w1.i". The scene starts on the first frame.
  // The game's scene as GameAssembly builds it, without the interface.
  explicit TinyWorld(std::vector<std::shared_ptr<Template>> levelsOfW1, std::filesystem::path dir = FreshDataDir())
      : TinyWorld(std::move(levelsOfW1), GameOptions({}, {false}), {}, std::move(dir)) {}

  ~TinyWorld() {
    assembly.reset();
    // The game's background work (a screenshot still being written into the
    // data folder) ends with its scene, so the scene goes before the folder.
    app.runtime().Shutdown();
    std::error_code ec;
    if (!keepData) std::filesystem::remove_all(dataDir, ec);
  }

  // Screen point under a world cell.
  Vec2 ScreenOf(Vec3 world) const {
    const Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // `px` pixels on screen in the direction that rolls the cube `dir` (U D L R)
  // under the camera.
  Vec2 Offset(char dir, float px) const {
    return RollDirections::OnScreen(*camera, cube->transform().position(), dir) * px;
  }

  bool TurnOver() const {
    return !control->IsFalling() && !PlayerState::isLockController && swarm->countThread <= 0 &&
           script.done();
  }
  void Settle(int maxFrames = 600) {
    app.RunUntil([&] { return TurnOver() && app.scene().sequences().ActiveCount() == 0; }, maxFrames);
  }
  // A drag of `px` pixels, held until the angle catches up, then released.
  void Drag(char dir, float px, bool release = true) { DragBy(Offset(dir, px), release); }
  // The same drag by a screen offset (pixels, y up) from the cube.
  void DragBy(Vec2 offset, bool release = true) {
    const Vec2 from = ScreenOf(cube->transform().position());
    script.Drag(from, from + offset, 12, false).Wait(30);
    if (release) script.Release();
    app.RunFrames(script.framesLeft());
  }
  // One whole roll, as a player makes it, then the level's turn.
  void Roll(char dir) {
    Drag(dir, 80);
    Settle();
  }
};

}  // namespace voxelle::testing
