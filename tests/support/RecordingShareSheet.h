#pragma once
#include <string>
#include <vector>

#include "engine/share/ShareSheet.h"

namespace voxelle::testing {

// A share sheet that keeps every request, so a test can see what a player would have shared.
class RecordingShareSheet : public ShareSheet {
 public:
  bool Share(const ShareRequest& r, std::string*) override {
    shared.push_back(r);
    return true;
  }
  std::vector<ShareRequest> shared;
};

}  // namespace voxelle::testing
