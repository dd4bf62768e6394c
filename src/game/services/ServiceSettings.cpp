#include "game/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace voxelle {

namespace {
using nlohmann::json;

void Read(const json& j, const char* key, std::string& out) {
  if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
void Read(const json& j, const char* key, bool& out) {
  if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
}
const json& Section(const json& j, const char* key) {
  static const json empty = json::object();
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? *it : empty;
}
}  // namespace

bool ServiceSettings::IsPackageServer(const std::string& url) {
  constexpr std::string_view suffix = "/android/";
  if (url.size() > 2048 || url.size() < suffix.size() || url.compare(url.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f || c == '@') return false;  // '@': no user part hiding another host
  if (IsHttps(url)) return true;
  for (std::string_view local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (url.compare(0, local.size(), local) == 0) return true;
  return false;
}

bool ServiceSettings::IsHttps(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
  const char host = url[scheme.size()];
  return host != '/' && host != ':';
}

ServiceSettings ServiceSettings::FromJson(const std::string& text, std::string* error) {
  ServiceSettings s;
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "not a JSON object";
    return s;
  }
  Read(Section(j, "feedback"), "endpoint", s.feedbackEndpoint);
  const json& social = Section(j, "social");
  Read(social, "facebook", s.facebookPage);
  Read(social, "twitter", s.twitterPage);
  const json& store = Section(j, "store");
  Read(store, "android", s.storeAndroid);
  Read(store, "apple", s.storeApple);
  Read(store, "desktop", s.storeDesktop);
  const json& ads = Section(j, "ads");
  const json& primary = Section(ads, "primary");
  Read(primary, "adUnitAndroid", s.adRewardIdAndroid);
  Read(primary, "adUnitOther", s.adRewardIdOther);
  Read(primary, "testDevice", s.testDevice);
  Read(primary, "testDeviceId", s.testDeviceId);
  Read(primary, "label", s.primaryLabel);
  const json& fallback = Section(ads, "fallback");
  Read(fallback, "gameIdAndroid", s.fallbackGameIdAndroid);
  Read(fallback, "gameIdOther", s.fallbackGameIdOther);
  Read(fallback, "label", s.fallbackLabel);
  const json& standIn = Section(ads, "standIn");
  std::string fill, outcome;
  Read(standIn, "fill", fill);
  Read(standIn, "outcome", outcome);
  if (fill == "neverLoads") s.standInFill = AdFill::NeverLoads;
  else if (fill == "failsToLoad") s.standInFill = AdFill::FailsToLoad;
  if (outcome == "skipped") s.standInOutcome = AdOutcome::Skipped;
  else if (outcome == "failed") s.standInOutcome = AdOutcome::Failed;
  Read(Section(j, "analytics"), "collector", s.analyticsCollector);
  std::string server;
  Read(Section(j, "packages"), "server", server);
  if (IsPackageServer(server)) s.packageServer = server;
  else if (!server.empty() && error) *error = "packages.server must be https (or http to 127.0.0.1) and end in /android/";
  return s;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
  std::string error;
  auto text = ReadFileBounded(file, 1u << 20, &error);
  if (!text) {
    Log::Warning("[ServiceSettings] cannot read " + file.string() + ": " + error);
    return {};
  }
  ServiceSettings s = FromJson(*text, &error);
  if (!error.empty()) Log::Warning("[ServiceSettings] " + file.string() + ": " + error);
  return s;
}

}  // namespace voxelle
