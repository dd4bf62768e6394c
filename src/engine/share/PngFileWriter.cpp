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
  // The picture is moved, not copied: a screen-sized copy is a frame's worth of page faults.
  auto job = [write, path = std::move(path), image = std::move(image)] { write(path, image); };
  try {
    worker_ = std::thread(std::move(job));
  } catch (const std::system_error&) {
    job();  // no threads here (the browser): written at once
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
