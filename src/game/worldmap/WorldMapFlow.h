#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/worldmap/WorldMapScene.h"

namespace voxelle {

class Camera;
class LevelButton;
class RenderMesh;
class Scene;
class Text;

// Shows the world map while its screen (the screen flow's `levelSelect`)
// is up with no level in play, and hands the view back to the game camera
// the moment a level starts (the level measures its framing through the
// main camera). A catalogue that has changed since the map was built (the
// worlds of downloaded packages) rebuilds the map as it opens.
class WorldMapFlow : public Behaviour {
  VOXELLE_COMPONENT(WorldMapFlow)

  WorldMapScene map;
  Camera* gameCamera = nullptr;

  // The map of the catalogue's worlds, and the flow that shows it; the
  // main camera of `scene` is the game camera.
  static WorldMapFlow* Install(Scene& scene);
  // "w2" is shown as "World 2"; any other name as it is.
  static std::string WorldTitle(const std::string& worldName);
  static std::shared_ptr<RenderMesh> CurrentLevelArrow();
  // The button of the level the player will play next, which the gold
  // arrow marks: the level in progress, or once it is won the first
  // unlocked level after it (in map order) not won yet.
  static LevelButton* NextToPlay(const std::vector<LevelButton*>& buttons);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  bool shown() const { return shown_; }
  // The world of the button nearest the middle of the screen, as last shown.
  const std::string& currentWorld() const { return currentWorld_; }

 private:
  void _OnStart(const std::vector<std::string>&);
  void Apply(bool show);
  void _RebuildIfStale();
  void _ShowWorldName();
  // The map's sky in the colour of the world in the middle; set every frame
  // the map is up, so no world's light left behind can pale it.
  void _PaintSky();
  // A gold arrow bobbing over the button of the level to play next.
  void _MarkCurrentLevel();
  // The marked level's template and its open neighbours' assembled ahead,
  // so picking one of them is a clone.
  void _PrepareOpenLevels();
  Ref<SceneObject> marker_;
  bool shown_ = false;
  std::string currentWorld_;
};

}  // namespace voxelle
