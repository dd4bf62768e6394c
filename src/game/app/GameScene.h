#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/camera/CameraRig.h"
#include "game/catalogue/World.h"
#include "game/shop/CharacterCatalogue.h"

namespace voxelle {

class Scene;
class Camera;
class SceneObject;
class PlayerControl;
class LevelLook;

// Assembles the game's main scene in one place: camera, light, the player
// cube and every long-lived system, with the worlds of the game's data.
// The scene starts on the next frame (the systems' Start).
class GameScene {
 public:
  struct Options {
    Options(std::vector<World> w = {}, bool packages = false, std::filesystem::path data = {})
        : worlds(std::move(w)), packageMode(packages), gameData(std::move(data)) {}
    std::vector<World> worlds;
    bool packageMode = false;        // worlds from the packages in the data directory instead
    std::filesystem::path gameData;  // the game's data folder (characters, store, settings)
    CharacterCatalogue::Reading characters;  // the characters already being read; none: read here
  };

  static GameScene Build(Scene& scene, Options options);

  Camera* camera = nullptr;
  CameraRig rig;  // the camera's rig: controller, follow, rotation, pivot
  SceneObject* player = nullptr;
  PlayerControl* control = nullptr;
  std::shared_ptr<LevelLook> look;
};

}  // namespace voxelle
