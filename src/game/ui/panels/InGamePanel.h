#pragma once
#include <memory>
#include <vector>

namespace voxelle {

class Button;
class LevelNameUI;
class SceneObject;
class Template;
class Text;

// The in-game screen: home and hint buttons, the camera-lock button, the
// bar of collected key items, the level's title card; beside it the level
// rotation control and the coin counter, shown in game and in the shop.
// All three are built hidden.
struct InGamePanel {
  SceneObject* inGame = nullptr;
  Button* hintButton = nullptr;
  SceneObject* inventoryBar = nullptr;
  std::shared_ptr<Template> inventoryItem;  // one icon per key item
  LevelNameUI* titleCard = nullptr;
  SceneObject* rotationControl = nullptr;
  SceneObject* coinCounter = nullptr;
  Text* coinCount = nullptr;

  static InGamePanel Build(SceneObject* root);
};

}  // namespace voxelle
