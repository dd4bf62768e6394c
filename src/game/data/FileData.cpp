#include "game/data/FileData.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace voxelle {

namespace {
FileSystem& Files() { return Runtime::Current().files(); }
}  // namespace

std::string FileData::DeviceDataPath() { return Files().DataPathWithSlash(); }

bool FileData::DeleteFile(const std::string& filename) { return Files().Delete(filename); }

bool FileData::Exists(const std::string& filename) { return Files().Exists(filename); }

std::vector<std::string> FileData::GetNamesFile() {
  auto names = Files().List("*");
  for (const auto& n : names) Log::Info("File Name: " + n);
  return names;
}

void FileData::ClearSaveFile() {
  Log::Info(DeviceDataPath());
  for (const auto& n : Files().List("*")) {
    if (Files().Delete(n)) Log::Info("deleted " + DeviceDataPath() + n);
  }
}

}  // namespace voxelle
