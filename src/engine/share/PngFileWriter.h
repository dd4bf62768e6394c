#pragma once
#include <filesystem>
#include <string>
#include <thread>

#include "engine/view/Image.h"

namespace voxelle {

// Encodes and writes one PNG at a time on a worker thread, so a
// screen-sized picture never holds up a frame. Nothing is shared with the
// worker while it runs: it owns its copy of the picture and its result.
class PngFileWriter {
 public:
  PngFileWriter() = default;
  ~PngFileWriter() { Wait(); }
  PngFileWriter(const PngFileWriter&) = delete;
  PngFileWriter& operator=(const PngFileWriter&) = delete;

  // Waits for the write before, then starts this one.
  void Start(std::filesystem::path path, Image image);
  // Waits for the write under way, if any. False, with the reason, when the
  // last write failed (reported once).
  bool Wait(std::string* error = nullptr);

 private:
  std::thread worker_;
  bool failed_ = false;
  std::string error_;
};

}  // namespace voxelle
