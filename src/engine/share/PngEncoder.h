#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/view/Image.h"

namespace voxelle {

// PNG encoding (stb_image_write) for code outside the renderer.
class PngEncoder {
 public:
  static std::vector<std::uint8_t> Encode(const Image& image);
  // Replaces the file; on failure returns false and says why.
  static bool Write(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);
};

}  // namespace voxelle
