#include "engine/analytics/JsonLinesAnalytics.h"

#include <chrono>
#include <fstream>

#include "engine/core/Log.h"

namespace voxelle {

void JsonLinesAnalytics::CustomEvent(const std::string& name, const AnalyticsParams* params) {
  const double now =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) out << AnalyticsEventJson(name, params, now) << '\n';
  if (!out && !warned_) {
    warned_ = true;  // once: a full disk should not flood the log
    Log::Warning("[Analytics] cannot append to " + file_.string());
  }
}

}  // namespace voxelle
