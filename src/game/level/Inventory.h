#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

// The key items the player holds, with a revive copy.
class Inventory : public Behaviour {
  VOXELLE_COMPONENT(Inventory)
  using ItemList = std::shared_ptr<std::vector<std::string>>;

  // Identifiers of the items held, in pick-up order; duplicates allowed.
  ItemList item = std::make_shared<std::vector<std::string>>();

  void Init();
  void SaveItem();
  void SaveMe();
  void AddItem(const std::string& id);
  void SaveData();
  // Uses up one item with this identifier.
  bool CheckItem(const std::string& id);
  bool Holds(const std::string& id) const;
  void WriteState(StateWriter& w) const override;
  void ReadState(StateReader& r) override;

  Inventory() = default;
  Inventory(const Inventory& o)
      : Behaviour(o),
        item(std::make_shared<std::vector<std::string>>(*o.item)),
        _itemPast(std::make_shared<std::vector<std::string>>(*o._itemPast)) {}

 private:
  void Show();
  ItemList _itemPast = std::make_shared<std::vector<std::string>>();
};

}  // namespace voxelle
