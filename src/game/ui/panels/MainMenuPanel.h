#pragma once

namespace voxelle {

class Button;
class SceneObject;

// The main menu: the title, the Play button and the row of Shop, Options
// and About buttons along the bottom.
struct MainMenuPanel {
  SceneObject* main = nullptr;
  SceneObject* buttonsBottom = nullptr;
  Button* shopButton = nullptr;  // carries the new-character notice

  static MainMenuPanel Build(SceneObject* root);
};

}  // namespace voxelle
