#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace voxelle {

class Text;

// A price label showing the store's price text for one product, read from
// the price file so it appears without waiting for the store.
class PricePurchase : public Behaviour {
  VOXELLE_COMPONENT(PricePurchase)

  Text* price = nullptr;
  std::string keyStore;  // the product id

  void Start() override;
};

}  // namespace voxelle
