#include "game/services/AnalyticsCollector.h"

#include <chrono>
#include <memory>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/web/WebClient.h"
#include "game/services/ServiceSettings.h"

namespace voxelle {

AnalyticsCollector::AnalyticsCollector(AnalyticsService* local, std::string collectorUrl, std::size_t batchSize)
    : local_(local), url_(std::move(collectorUrl)), batchSize_(batchSize == 0 ? 1 : batchSize) {
  if (url_.empty()) return;
  enabled_ = ServiceSettings::IsHttps(url_);
  // The address may carry a token: say only that it was refused.
  if (!enabled_) Log::Error("[Analytics] the collector address is not an https address; events stay local");
}

void AnalyticsCollector::CustomEvent(const std::string& name, const AnalyticsParams* params) {
  if (local_) local_->CustomEvent(name, params);
  if (!enabled_) return;
  const double now =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  auto& pending = state_->pending;
  pending.push_back(AnalyticsEventJson(name, params, now));
  if (pending.size() > kMaxKept) pending.erase(pending.begin());
  if (pending.size() >= batchSize_) Flush();
}

void AnalyticsCollector::Flush() {
  WebClient* web = Services().web;
  if (!enabled_ || state_->inFlight || state_->pending.empty() || web == nullptr) return;
  auto batch = std::make_shared<std::vector<std::string>>();
  batch->swap(state_->pending);
  std::string body;
  for (const auto& line : *batch) body += line + "\n";
  state_->inFlight = true;
  WebRequest request = web->PostForm(url_, {{FIELD, body}});
  request.OnDone([state = state_, batch](const WebResponse& r) {
    state->inFlight = false;
    if (r.ok) return;
    Log::Warning("[Analytics] collector: " + r.error + "; the batch waits for the next one");
    state->pending.insert(state->pending.begin(), batch->begin(), batch->end());
    while (state->pending.size() > kMaxKept) state->pending.erase(state->pending.begin());
  });
}

}  // namespace voxelle
