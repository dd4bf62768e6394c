#include "game/ui/SaveMe.h"

#include <string>

#include "engine/widgets/Text.h"
#include "game/save/DataManager.h"

namespace voxelle {

void SaveMe::Awake() {
  refresh_ = Delegate<>::Bind(this, &SaveMe::Refresh);
  DataManager::updateReferences += refresh_;
}

void SaveMe::OnDestroy() { DataManager::updateReferences.Remove(refresh_); }

void SaveMe::Refresh() {
  if (saveMe && DataManager::instance) saveMe->text = std::to_string(DataManager::instance->GetSaveMe());
}

}  // namespace voxelle
