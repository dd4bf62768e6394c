#include "game/level/Inventory.h"

#include "engine/core/StateStream.h"
#include <algorithm>

#include "game/save/DataManager.h"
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

namespace {
void PutList(StateWriter& w, const std::vector<std::string>& list, bool aside) {
  if (aside && w.keyMode()) return;
  w.Put(std::uint32_t(list.size()));
  for (const auto& s : list) w.Put(s);
}
std::vector<std::string> GetList(StateReader& r) {
  std::uint32_t n = 0;
  r.Get(n);
  std::vector<std::string> list;
  for (std::uint32_t i = 0; i < n && r.ok(); ++i) r.Get(list.emplace_back());
  return list;
}
}  // namespace

void Inventory::WriteState(StateWriter& w) const {
  PutList(w, *item, false);
  PutList(w, *_itemPast, true);
}

void Inventory::ReadState(StateReader& r) {
  item = std::make_shared<std::vector<std::string>>(GetList(r));
  _itemPast = std::make_shared<std::vector<std::string>>(GetList(r));
  Show();
}

}  // namespace voxelle
