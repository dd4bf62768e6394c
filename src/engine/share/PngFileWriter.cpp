#include "engine/share/PngFileWriter.h"

#include "engine/share/PngEncoder.h"

#include <system_error>

namespace voxelle {

void PngFileWriter::Start(std::filesystem::path path, Image image) {
  Wait();
  auto write = [this](const std::filesystem::path& file, const Image& picture) {
    std::string error;
    // Written back only here; read after the join, so no lock is needed.
    if (!PngEncoder::Write(file, picture, &error)) {
      failed_ = true;
      error_ = std::move(error);
    }
  };
  try {
    worker_ = std::thread([write, path, image] { write(path, image); });
  } catch (const std::system_error&) {
    write(path, image);  // no threads here (the browser): written at once
  }
}

bool PngFileWriter::Wait(std::string* error) {
  if (worker_.joinable()) worker_.join();
  if (!failed_) return true;
  failed_ = false;
  if (error) *error = std::move(error_);
  error_.clear();
  return false;
}

}  // namespace voxelle
