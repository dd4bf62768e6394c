#pragma once
#include <filesystem>
#include <string>

#include "engine/analytics/AnalyticsService.h"

namespace voxelle {

// Appends every event as one JSON line to a file (in the data directory).
// A file that cannot be written drops the event with one log line.
class JsonLinesAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  explicit JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

  void CustomEvent(const std::string& name, const AnalyticsParams* params) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool warned_ = false;
};

}  // namespace voxelle
