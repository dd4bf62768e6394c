/*
 * Matches level buttons with their number figures once the save store raises its event. Awake
 * subscribes, _Init gathers the buttons and hands out the figures, and OnDestroy removes the same
 * binding. Until a first gathering the list is empty, so ReCheckUnock does nothing, while
 * GetButtonLevel gathers on demand.
 */
#include "game/worldmap/CreateLevelButton.h"

#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/save/DataManager.h"
#include "game/worldmap/LevelButton.h"
#include "game/save/records/level_data.h"

namespace voxelle {

void CreateLevelButton::Awake() { DataManager::initDelegate += Delegate<>::Bind(this, &CreateLevelButton::_Init); }

// The save store's event is static and outlives this scene.
void CreateLevelButton::OnDestroy() { DataManager::initDelegate -= Delegate<>::Bind(this, &CreateLevelButton::_Init); }

void CreateLevelButton::_Collect() {
  levelButtons.clear();
  for (LevelButton* b : gameObject().GetComponentsInChildren<LevelButton>(true)) levelButtons.emplace_back(b);
  _collected = true;
}

void CreateLevelButton::_Init() {
  _Collect();
  for (const Ref<LevelButton>& ref : levelButtons) {
    LevelButton* b = ref.get();
    if (b == nullptr) continue;
    int n = 0;
    const std::string& s = b->levelName;
    // A name that doesn't start with a number gets no figure and keeps its placeholder.
    if (std::from_chars(s.data(), s.data() + s.size(), n).ec != std::errc{}) continue;
    // Level "3" takes entry 4, or entry 3 with fromZero. A negative result turns into a huge
    // unsigned index, which the bounds test below rejects.
    const std::size_t index = std::size_t(b->fromZero ? n : n + 1);
    if (index < numberList.size() && numberList[index]) b->Init(*numberList[index]);
  }
}

void CreateLevelButton::ReCheckUnock() {
  for (const Ref<LevelButton>& b : levelButtons)
    if (b) b->CheckUnlock();
}

SceneObject* CreateLevelButton::GetButtonLevel(const LevelData& level) {
  if (!_collected) _Collect();
  for (const Ref<LevelButton>& b : levelButtons)
    if (b && b->levelName == level.levelName && b->worldName == level.worldName) return &b->gameObject();
  return nullptr;
}

}  // namespace voxelle
