#include "engine/share/PngEncoder.h"

#include <string_view>

#include "engine/files/FileSystem.h"

// The one PNG encoder of the game (screenshots, shares); static functions
// keep stb's symbols private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace voxelle {

namespace {
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const Image& image) {
  std::vector<std::uint8_t> out;
  if (image.empty() || image.rgb.size() < size_t(image.width) * size_t(image.height) * 3) return out;
  if (!stbi_write_png_to_func(&Append, &out, image.width, image.height, 3, image.rgb.data(), image.width * 3))
    out.clear();
  return out;
}

bool PngEncoder::Write(const std::filesystem::path& path, const Image& image, std::string* error) {
  const auto png = Encode(image);
  if (png.empty()) {
    if (error) *error = "empty picture";
    return false;
  }
  return WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

}  // namespace voxelle
