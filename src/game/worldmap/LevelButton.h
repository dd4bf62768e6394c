#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace voxelle {

class LevelRecordMark;
class SceneObject;
class Template;

// One level of the world map: a 3D button that shows its number figure only
// when its level is unlocked, and starts that level when tapped. Its first
// child is the placeholder the figure replaces.
class LevelButton : public Behaviour {
  VOXELLE_COMPONENT(LevelButton)
 public:
  std::string worldName;  // e.g. "w2"
  std::string levelName;  // the level number as text, e.g. "3"
  bool fromZero = false;  // the figure shows the level number itself, else the number + 1
  // A padlock shown while the level is locked; the locked block is also dimmed.
  Ref<SceneObject> lockMark;
  static constexpr Rgba kLockedTint{0.42f, 0.44f, 0.50f, 1};
  // The coins taken and the par star of the level's best win, from the save.
  Ref<LevelRecordMark> recordMark;

  static constexpr float kHighlightSeconds = 8.f;

  void Start() override;
  void OnDisable() override;

  // Replaces the placeholder with a clone of `figure`, then checks the lock.
  void Init(const Template& figure);
  void CheckUnlock();
  bool UnLock() const;
  void OnClick();
  // A stretch up by `offset` and back, only when unlocked.
  void StartAnimation(float offset, float speed);
  // Blinks the button white and red.
  void HightLight();

  bool isUnlocked() const { return unLock; }
  SceneObject* figure() const { return numberLevel.get(); }

 private:
  void _SetColor(Rgba c);

  Ref<SceneObject> numberLevel;
  bool unLock = false;
  Vec3 _scale{1, 1, 1};
};

}  // namespace voxelle
