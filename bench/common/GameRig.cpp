/*
 * Assembles the whole game on a runtime the caller owns, then drives it through the game's global
 * managers: once a rig exists, Enter starts a level and ReadyForInput is polled, frame by frame,
 * until the cube can roll.
 */
#include "GameRig.h"

#include "engine/core/Runtime.h"
#include "game/app/GameAssembly.h"
#include "game/catalogue/LevelManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"

namespace voxelle::bench {

GameRig::GameRig(Runtime& runtime, std::vector<World> worlds, Options options) : runtime_(runtime) {
  GameAssembly::Options o;
  o.worlds = std::move(worlds);
  o.gameData = DataDir();
  o.interface = options.interface;
  o.debugOverlays = InterfaceScene::DebugOverlaysFromEnvironment();
  assembly_ = std::make_unique<GameAssembly>(runtime, options.platform, std::move(o));
  game = assembly_->game;
}

// The services go before the runtime, as in the program.
GameRig::~GameRig() = default;

bool GameRig::Enter(const std::string& name) {
  const auto level = LevelData::Parse(name);
  if (!level || LevelManager::Instance == nullptr || GameManager::Instance == nullptr) return false;
  // StartGame takes no argument, so the level has to be in nextLevel before the call.
  LevelManager::Instance->nextLevel = *level;
  GameManager::Instance->StartGame();
  return LevelManager::Instance->data != nullptr;
}

bool GameRig::ReadyForInput() const {
  const auto* control = game.player->GetComponent<PlayerControl>();
  // The angle must be exactly zero, so even 0.5 counts as still rolling, and one active sequence
  // in the scene is enough to return false.
  return GameManager::gameState == GameState::Playing && !PlayerState::isLockController && !control->IsFalling() &&
         control->angle() == 0.f && runtime_.scene().sequences().ActiveCount() == 0;
}

}  // namespace voxelle::bench
