#pragma once
#include "engine/share/ShareSheet.h"

namespace voxelle {

// The browser's share: the file becomes a download (the PNG lands in the
// player's downloads, named after the file), and a shared address opens in
// a new tab.
class BrowserShareSheet : public ShareSheet {
 public:
  bool Share(const ShareRequest& request, std::string* error = nullptr) override;
};

}  // namespace voxelle
