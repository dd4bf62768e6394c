#pragma once
#include <string>

namespace voxelle {

// What the native share sheet is asked to share: one file with its MIME type.
struct ShareRequest {
  std::string body;
  std::string filePath;
  std::string url;
  std::string subject;
  std::string mimeType;
  bool chooser = false;
  std::string chooserTitle;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // False, with a reason, when the file could not be handed over.
  virtual bool Share(const ShareRequest& request, std::string* error = nullptr) = 0;
};

}  // namespace voxelle
