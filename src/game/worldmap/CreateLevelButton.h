#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace voxelle {

class LevelButton;
class SceneObject;
class Template;
struct LevelData;

// On the common parent of the level buttons: gives every button its number
// figure once the save is loaded, and re-checks the locks whenever shown.
class CreateLevelButton : public Behaviour {
  VOXELLE_COMPONENT(CreateLevelButton)
 public:
  std::vector<std::shared_ptr<Template>> numberList;  // entry n shows the number n

  void Awake() override;
  void OnEnable() override { ReCheckUnock(); }
  void OnDestroy() override;

  void ReCheckUnock();
  // The button of `level`, or null.
  SceneObject* GetButtonLevel(const LevelData& level);

 private:
  void _Init();
  void _Collect();

  std::vector<Ref<LevelButton>> levelButtons;
  bool _collected = false;
};

}  // namespace voxelle
