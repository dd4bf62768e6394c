#include "game/level/Inventory.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "game/ui/UIManager.h"

namespace voxelle {

void Inventory::Show() {
  if (UIManager::instance) UIManager::instance->ShowInventory(*item);
}

void Inventory::Init() {
  // The store's own list: until the first revive copy, pick-ups change it directly.
  item = DataManager::instance ? DataManager::instance->GetInventory() : std::make_shared<std::vector<std::string>>();
  _itemPast = item;
  Show();
}

void Inventory::SaveItem() { _itemPast = std::make_shared<std::vector<std::string>>(*item); }

void Inventory::SaveMe() {
  item = std::make_shared<std::vector<std::string>>(*_itemPast);
  Show();
}

void Inventory::AddItem(const std::string& id) {
  item->push_back(id);
  Show();
}

void Inventory::SaveData() {
  if (DataManager::instance) DataManager::instance->SetInventory(item);
}

bool Inventory::CheckItem(const std::string& id) {
  auto it = std::find(item->begin(), item->end(), id);
  if (it == item->end()) return false;
  item->erase(it);
  Show();
  return true;
}

bool Inventory::Holds(const std::string& id) const { return std::find(item->begin(), item->end(), id) != item->end(); }

}  // namespace voxelle
