#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace voxelle {

class Scene;
class SceneObject;
class Camera;
class Material;
class Scrollview3D;
class CreateLevelButton;
class AnimationButtonLevel;
class LevelButton;

// The world map the main menu's play button opens: a 3D strip of level
// buttons grouped by world, with its own camera, far from the level.
//   "WorldMap"                      the root; shown and hidden as a whole
//     "MapRig" / "MapCamera"        looks along +Z at the strip
//     "Map" (scale 0.01)            strip units: 100 apart per button
//       "Centre"                    the centre marker
//       "Panel"                     Scrollview3D moves it
//         "Buttons"                 CreateLevelButton, AnimationButtonLevel
//           "w1.0" … one LevelButton each, its placeholder first
//     "Scroll"                      Scrollview3D
// Built active so the buttons hear the save store's start-up, then hidden.
struct WorldMapScene {
  struct WorldSize {
    std::string name;
    int levels = 0;
    bool operator==(const WorldSize&) const = default;
  };
  struct Options {
    std::vector<WorldSize> worlds;  // empty: every world of the level catalogue
    Vec3 origin{0, 500, 0};  // out of sight of the level
    float yaw = 180.f;       // the buttons' faces toward the game's sun
    // The game's map: a drag moves the map camera (CameraUI); false: it scrolls the strip.
    bool cameraDrag = true;
  };

  static constexpr float kButtonSpacing = 100.f;  // strip units
  static constexpr float kWorldGap = 60.f;
  static constexpr float kGroupOffset = 800.f;    // with the first button at −350 both ends rest centred
  static constexpr float kFirstButtonX = -350.f;
  static constexpr float kButtonSize = 80.f;
  static constexpr float kStripScale = 0.01f;
  static constexpr float kCameraDistance = 10.f;

  static WorldMapScene Build(Scene& scene, Options options);
  static WorldMapScene Build(Scene& scene) { return Build(scene, Options{}); }
  // The worlds the level catalogue holds now, with their level counts.
  static std::vector<WorldSize> CatalogueWorlds();

  // Shows the map and hands it the main view, or gives the view back to `gameCamera`.
  void Show(bool show, Camera* gameCamera) const;
  // Gives every button its number figure now, for a map built after the
  // save was loaded (the save's start-up does it for the others).
  void GiveFigures() const;

  Options options;  // as built, with the worlds filled in
  SceneObject* root = nullptr;
  Camera* camera = nullptr;
  SceneObject* rig = nullptr;  // the camera's parent, which a drag moves
  Vec3 rigHome;                // where it stands when the map opens
  SceneObject* panel = nullptr;
  Scrollview3D* scroll = nullptr;
  CreateLevelButton* create = nullptr;
  AnimationButtonLevel* hop = nullptr;
  std::vector<LevelButton*> buttons;
  std::shared_ptr<Material> material;
};

}  // namespace voxelle
