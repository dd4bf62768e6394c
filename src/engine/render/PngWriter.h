#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/view/Image.h"

namespace voxelle {

// PNG encoding of screenshots.
class PngWriter {
 public:
  static std::vector<std::uint8_t> Encode(const Image& image);
  // Writes the file in one go; on failure returns false and says why.
  static bool Write(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);
};

}  // namespace voxelle
