#include "engine/platform/web/BrowserServices.h"

namespace voxelle {

BrowserServices::BrowserServices() : replacedShare_(ShareSheet::Current()) {
  ShareSheet::SetCurrent(&share);
}

BrowserServices::~BrowserServices() {
  if (ShareSheet::Current() == &share) ShareSheet::SetCurrent(replacedShare_);
}

}  // namespace voxelle
