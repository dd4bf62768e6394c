/*
 * Runs one level in a headless app and plays it roll by roll through scripted drags. Construction
 * builds the app, enters the level, steps it until it rests and only then picks what the snapshot
 * covers, so ready() must be true before anything else is used. From there a search repeats
 * Restore, Play and Key or Capture. Part of the turn state lives in statics of the game, which
 * Restore resets beside the snapshot.
 */
#include "game/solver/LevelSession.h"

#include <random>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/view/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/Swarm.h"
#include "game/catalogue/LevelManager.h"
#include "game/level/ObjectMove.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"
#include "game/app/GameAssembly.h"
#include "game/player/RollDirections.h"

namespace voxelle {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorld = "solve";

// Two random numbers in the name keep sessions that exist side by side out of each other's folder.
fs::path ScratchDir() {
  std::random_device rd;
  return fs::temp_directory_path() / ("voxelle-solve-" + std::to_string(rd()) + std::to_string(rd()));
}

// Strict: an object is not under itself, so the player's root does not pass this test, only its
// descendants do.
bool IsUnder(const SceneObject& o, const SceneObject& ancestor) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

}  // namespace

LevelSession::LevelSession(std::shared_ptr<Template> level, Options options) : options_(options) {
  scratch_ = ScratchDir();
  RuntimeOptions ro;
  ro.dataDir = scratch_;
  ro.persistentPrefs = false;
  ro.scratchData = true;
  ro.seen = false;
  app_ = std::make_unique<HeadlessApp>(ro);
  app_->SetFrameDuration(options_.frameTime);
  World w;
  w.name = kWorld;
  w.levels.push_back(std::move(level));
  // The game alone: the solver needs no screens and no outside services.
  GameAssembly::Options game;
  game.worlds.push_back(std::move(w));
  game.services = false;
  game.interface = false;
  assembly_ = std::make_unique<GameAssembly>(app_->runtime(), Platform{}, std::move(game));
  app_->Step();
  // The world built above holds this level alone, hence index 0. Returning early here or below
  // leaves ready_ false.
  if (!assembly_->Enter(LevelData(kWorld, "0"))) return;
  SceneObject* root = LevelManager::Instance->data;
  if (!RunUntilRest()) return;
  PlayerControl::dieEvent += Delegate<>::Bind(this, &LevelSession::OnDie);

  SceneObject* player = assembly_->game.player;
  SceneObject* others[] = {player};
  snapshot_.Cover(root, others, [player](const SceneObject& o) {
    // Only what the cube can touch decides where it can go; the cube's own
    // drawn body turns with every roll.
    if (IsUnder(o, *player)) return true;
    if (o.GetComponent<ObjectMove>() || o.GetComponent<ObjectRotation>()) return true;
    return o.GetComponent<Collider>() == nullptr;
  });
  ready_ = true;
}

LevelSession::~LevelSession() {
  PlayerControl::dieEvent -= Delegate<>::Bind(this, &LevelSession::OnDie);
  // The assembly was built on the app's runtime, so it goes first, and the folder goes once the
  // app using it is gone. The error code keeps a failed removal from throwing out of the
  // destructor.
  assembly_.reset();
  app_.reset();
  std::error_code ec;
  fs::remove_all(scratch_, ec);
}

bool LevelSession::Over() const { return GameManager::gameState != GameState::Playing || died_; }

bool LevelSession::AtRest() const {
  const PlayerControl* control = assembly_->game.control;
  if (GameManager::gameState != GameState::Playing || PlayerState::isLockController || control->IsFalling() ||
      control->angle() != 0.f)
    return false;
  if (Swarm::Instance()->countThread > 0) return false;
  // Only sequences owned by covered behaviours delay rest; any other may keep running without
  // turning a roll into Stuck.
  return !app_->scene().sequences().AnyOwnedBy([this](const Behaviour* b) { return snapshot_.Covers(b); });
}

bool LevelSession::RunUntilRest() {
  // False both when the level ended and when the frames ran out; Play tells the two apart by
  // asking Over() again.
  return app_->RunUntil([this] { return Over() || AtRest(); }, options_.maxFramesPerRoll) && !Over();
}

LevelSession::Roll LevelSession::Play(char letter) {
  if (RollDirections::WorldStep(letter) == Vec3::Zero()) return Roll::Blocked;
  Camera& camera = *assembly_->game.camera;
  const Vec3 at = assembly_->game.player->transform().position();
  const Vec2 dir = RollDirections::OnScreen(camera, at, letter);
  const Vec3 a = camera.WorldToScreenPoint(at);
  const Vec2 from{a.x, a.y};
  const PlayerControl* control = assembly_->game.control;

  // A full-length drag; the finger stays down until the cube is past the
  // point of no return, then lets go, as a quick player does.
  ScriptedInput script(app_->runtime().input());
  script.Drag(from, from + dir * control->limitDrag, 2, false);
  while (!script.done()) app_->Step();
  int held = 0;
  // An angle of 30 degrees holds the finger for another step, 45 ends the wait. The frame limit
  // bounds a cube that starts to tip but never gets there.
  while (std::fabs(control->angle()) < 45.f && !control->IsFalling() && !Over() && held < options_.maxFramesPerRoll) {
    if (held == 0 && control->angle() == 0.f) break;  // a wall: the cube does not tip
    script.Wait(1);
    while (!script.done()) app_->Step();
    ++held;
  }
  // Read before the release: at rest the angle is 0 again, and a finished roll would look like a
  // blocked one.
  const bool tipped = control->angle() != 0.f || control->IsFalling();
  script.Release();
  while (!script.done()) app_->Step();
  if (!RunUntilRest()) {
    // Win comes first because Over() is true for it too. Neither won nor over means the frame
    // limit was hit.
    if (GameManager::gameState == GameState::Win) return Roll::Win;
    return Over() ? Roll::Lose : Roll::Stuck;
  }
  return tipped ? Roll::Settled : Roll::Blocked;
}

// Restore is given the full form; the key only serves to recognise a state already seen.
LevelSession::State LevelSession::Capture() const { return snapshot_.Capture(StateWriter::Mode::Full); }
LevelSession::State LevelSession::Key() const { return snapshot_.Capture(StateWriter::Mode::Key); }

bool LevelSession::Restore(const State& state) {
  if (!snapshot_.Restore(state)) return false;
  // After a losing roll a died_ left set would make Over() true and end the next roll at once.
  // Likewise a locked controller or a leftover countThread would keep AtRest() false.
  died_ = false;
  GameManager::gameState = GameState::Playing;
  PlayerState::isLockController = false;
  Swarm::Instance()->countThread = 0;
  app_->runtime().physics().Settle();
  return true;
}

int LevelSession::coins() const { return assembly_->game.player->GetComponent<PlayerState>()->coin; }
int LevelSession::coinCount() const { return assembly_->game.player->GetComponent<PlayerState>()->coinCount; }
long long LevelSession::frames() const { return app_->runtime().time().frameCount; }

}  // namespace voxelle
