#pragma once
#include "engine/platform/web/BrowserShareSheet.h"

namespace voxelle {

// The browser's own services published in place of the desktop's: shares
// as downloads and addresses in a new tab (the web client is the
// application's, FetchWebClient here). Make it after the desktop services
// (it replaces what they published) and drop it before them.
class BrowserServices {
 public:
  BrowserServices();
  ~BrowserServices();
  BrowserServices(const BrowserServices&) = delete;
  BrowserServices& operator=(const BrowserServices&) = delete;

  BrowserShareSheet share;

 private:
  ShareSheet* replacedShare_ = nullptr;
};

}  // namespace voxelle
