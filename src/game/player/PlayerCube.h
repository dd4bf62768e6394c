#pragma once

namespace voxelle {

class LevelLook;
class Scene;
class SceneObject;

// The player's cube as every game scene has it: the body the physics moves,
// the roll control, the turn state, the inventory, the shadow and the drawn
// body (a character's model replaces that picture when one is worn).
struct PlayerCube {
  static SceneObject* Build(Scene& scene, LevelLook& look);
};

}  // namespace voxelle
