#include "engine/render/PngWriter.h"

#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace voxelle {

namespace {
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const Image& image) {
  std::vector<std::uint8_t> out;
  if (image.empty() || image.rgb.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
    return out;
  if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 3, image.rgb.data(), image.width * 3))
    out.clear();
  return out;
}

bool PngWriter::Write(const std::filesystem::path& path, const Image& image, std::string* error) {
  const std::vector<std::uint8_t> png = Encode(image);
  if (png.empty()) {
    if (error) *error = "nothing to encode";
    return false;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  f.close();
  if (!f) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace voxelle
