#include "engine/store/PurchasingService.h"

namespace voxelle::store {

std::shared_ptr<IPurchasingService>& PurchasingService::Slot() {
  static std::shared_ptr<IPurchasingService> slot;
  return slot;
}

IPurchasingService* PurchasingService::Current() { return Slot().get(); }
void PurchasingService::Install(std::shared_ptr<IPurchasingService> service) { Slot() = std::move(service); }

}  // namespace voxelle::store
