#include "engine/share/PngFileWriter.h"

#include "engine/share/PngEncoder.h"

namespace voxelle {

void PngFileWriter::Start(std::filesystem::path path, Image image) {
  Wait();
  worker_ = std::thread([this, path = std::move(path), image = std::move(image)] {
    std::string error;
    // Written back only here; read after the join, so no lock is needed.
    if (!PngEncoder::Write(path, image, &error)) {
      failed_ = true;
      error_ = std::move(error);
    }
  });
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
