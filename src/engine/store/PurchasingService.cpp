#include "engine/store/PurchasingService.h"

#include "engine/core/Runtime.h"

namespace voxelle::store {

IPurchasingService* PurchasingService::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().platform().store : nullptr;
}

}  // namespace voxelle::store
