#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace voxelle {

namespace {
std::vector<std::filesystem::path> WavFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".wav") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

int AudioDevice::LoadClipsFrom(const std::filesystem::path& folder) {
  int loaded = 0;
  for (const auto& f : WavFiles(folder)) loaded += LoadClip(f.stem().string(), f) ? 1 : 0;
  return loaded;
}

int AudioDevice::LoadNewClipsFrom(const std::filesystem::path& folder) {
  int loaded = 0;
  for (const auto& f : WavFiles(folder))
    if (!HasClip(f.stem().string())) loaded += LoadClip(f.stem().string(), f) ? 1 : 0;
  return loaded;
}

}  // namespace voxelle
