#pragma once
#include "engine/core/Behaviour.h"

namespace voxelle {

class Text;
namespace store {
class StandInStore;
struct Product;
}  // namespace store

// The stand-in store's confirmation sheet: shows the product and its price
// while a purchase waits for the player, with Buy and Cancel.
class StoreSheet : public Behaviour {
  VOXELLE_COMPONENT(StoreSheet)

  SceneObject* sheet = nullptr;  // shown while a purchase waits
  Text* title = nullptr;
  Text* price = nullptr;

  StoreSheet() = default;
  StoreSheet(const StoreSheet& o) : Behaviour(o), sheet(o.sheet), title(o.title), price(o.price) {}

  // Listens to `store` until this object goes, while it is the platform's store.
  void Attach(store::StandInStore& service);
  void Buy();
  void Cancel();
  void OnDestroy() override;

 private:
  void _Open(const store::Product& product);
  void _Close();
  // The attached store while it is still the platform's: the table lets
  // go of it before the scene's objects go.
  store::StandInStore* _Live() const;
  store::StandInStore* _store = nullptr;
};

}  // namespace voxelle
