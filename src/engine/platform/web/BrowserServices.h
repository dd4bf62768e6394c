#pragma once
#include "engine/platform/web/BrowserShareSheet.h"
#include "engine/platform/web/FetchWebClient.h"

namespace voxelle {

class Runtime;

// The browser's own services published in place of the desktop's: web
// requests through fetch, shares as downloads. Make it after the desktop
// services (it replaces what they published) and drop it before them.
class BrowserServices {
 public:
  explicit BrowserServices(Runtime& runtime);
  ~BrowserServices();
  BrowserServices(const BrowserServices&) = delete;
  BrowserServices& operator=(const BrowserServices&) = delete;

  FetchWebClient web;
  BrowserShareSheet share;

 private:
  Runtime& runtime_;
  ShareSheet* replacedShare_ = nullptr;
};

}  // namespace voxelle
