#pragma once
// The small file layer under the save store: where files live and how the
// data directory is listed or wiped. Every name is directly in the data
// directory and has no extension.
#include <string>
#include <vector>

namespace voxelle {

struct FileData {
  // The data directory followed by "/".
  static std::string DeviceDataPath();
  static bool DeleteFile(const std::string& filename);
  static bool Exists(const std::string& filename);
  // Names of every file directly in the data directory, each logged.
  static std::vector<std::string> GetNamesFile();
  // Deletes every file directly in the data directory (debug switches).
  static void ClearSaveFile();
};

}  // namespace voxelle
