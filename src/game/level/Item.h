#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace voxelle {

// A key item: picked up into the inventory, shown only while not held.
class Item : public Behaviour {
  VOXELLE_COMPONENT(Item)

  std::string id;  // the value a switch's key names

  void Start() override;
  void EndTurnProcess(const std::string& message);
  void OnTriggerEnter(Collider& other) override;
  void WriteState(StateWriter& w) const override;
  void ReadState(StateReader& r) override;

 private:
  void _CheckInventory();
  void Show(bool shown);
};

}  // namespace voxelle
