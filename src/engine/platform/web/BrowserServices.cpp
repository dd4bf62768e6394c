#include "engine/platform/web/BrowserServices.h"

#include "engine/core/Runtime.h"

namespace voxelle {

BrowserServices::BrowserServices(Runtime& runtime) : runtime_(runtime), replacedShare_(ShareSheet::Current()) {
  WebClient::SetCurrent(&web);
  runtime_.AddStage(&web);
  ShareSheet::SetCurrent(&share);
}

BrowserServices::~BrowserServices() {
  runtime_.RemoveStage(&web);
  if (WebClient::Current() == &web) WebClient::SetCurrent(nullptr);
  if (ShareSheet::Current() == &share) ShareSheet::SetCurrent(replacedShare_);
}

}  // namespace voxelle
