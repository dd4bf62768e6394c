#pragma once
// What the panels' buttons reach: the screen flow and the game flow, looked
// up when a button is pressed, so a press before either exists does nothing.
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"

namespace voxelle::panels {

inline UIManager* Ui() { return UIManager::instance; }
inline GameManager* Game() { return GameManager::Instance; }

}  // namespace voxelle::panels
