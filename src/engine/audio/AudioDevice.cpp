#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace voxelle {

int AudioDevice::LoadClipsFrom(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".wav") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const auto& f : files) loaded += LoadClip(f.stem().string(), f) ? 1 : 0;
  return loaded;
}

}  // namespace voxelle
