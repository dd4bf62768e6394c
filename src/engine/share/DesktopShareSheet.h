#pragma once
#include <filesystem>
#include <string>

#include "engine/share/ShareSheet.h"

namespace voxelle {

// The desktop's stand-in for a phone's share sheet: the file is copied into
// the user's pictures folder (xdg-user-dir PICTURES, else the home folder)
// and that folder is opened with xdg-open. Programs are started with an
// argument vector, never through a shell.
class DesktopShareSheet : public ShareSheet {
 public:
  bool Share(const ShareRequest& request, std::string* error = nullptr) override;

  // Where shared files go; empty when neither folder is known.
  static std::filesystem::path PicturesFolder();
  // The copy's name: "Voxelle-<seconds since 1970>.png" (or the file's own extension).
  static std::string CopyName(const std::filesystem::path& source, long long seconds);

  bool openFolder = true;  // false: copy only (tests)
};

}  // namespace voxelle
