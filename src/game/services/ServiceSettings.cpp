#include "game/services/ServiceSettings.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonReader.h"

namespace voxelle {

namespace {

using Json = JsonReader::Json;

// The settings file is read leniently: a missing or wrong value keeps its
// default and the others still apply; the first wrong one is reported.
class Settings {
 public:
  explicit Settings(std::string* error) : error_(error) {}
  void Read(JsonReader& r, const char* key, std::string& out) {
    Try([&] { out = r.Text(key, out, false, kMaxText); });
  }
  void Read(JsonReader& r, const char* key, bool& out) {
    Try([&] { out = r.Flag(key, out); });
  }
  // The section at `key`, empty when absent or not an object.
  JsonReader Section(JsonReader& r, const char* key) {
    static const Json kEmpty = Json::object();
    const Json* v = r.Find(key);
    if (v && !v->is_object()) Try([&] { r.Object(key); });
    return JsonReader(v && v->is_object() ? *v : kEmpty, r.PlaceOf(key));
  }

 private:
  static constexpr std::size_t kMaxText = std::string::npos;  // the file itself is bounded
  template <class Step>
  void Try(Step step) {
    try {
      step();
    } catch (const JsonReader::Failure& f) {
      if (error_ && error_->empty()) *error_ = f.Text();
    }
  }
  std::string* error_;
};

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
  Json j;
  try {
    j = JsonReader::Parse(text);
    if (!j.is_object()) throw JsonReader::Failure{"", "not a JSON object"};
  } catch (const JsonReader::Failure& f) {
    if (error) *error = f.Text();
    return s;
  }
  std::string first;
  Settings read(&first);
  JsonReader top(j, "settings");
  JsonReader feedback = read.Section(top, "feedback");
  read.Read(feedback, "endpoint", s.feedbackEndpoint);
  JsonReader social = read.Section(top, "social");
  read.Read(social, "facebook", s.facebookPage);
  read.Read(social, "twitter", s.twitterPage);
  JsonReader store = read.Section(top, "store");
  read.Read(store, "android", s.storeAndroid);
  read.Read(store, "apple", s.storeApple);
  read.Read(store, "desktop", s.storeDesktop);
  JsonReader ads = read.Section(top, "ads");
  JsonReader primary = read.Section(ads, "primary");
  read.Read(primary, "adUnitAndroid", s.adRewardIdAndroid);
  read.Read(primary, "adUnitOther", s.adRewardIdOther);
  read.Read(primary, "testDevice", s.testDevice);
  read.Read(primary, "testDeviceId", s.testDeviceId);
  read.Read(primary, "label", s.primaryLabel);
  JsonReader fallback = read.Section(ads, "fallback");
  read.Read(fallback, "gameIdAndroid", s.fallbackGameIdAndroid);
  read.Read(fallback, "gameIdOther", s.fallbackGameIdOther);
  read.Read(fallback, "label", s.fallbackLabel);
  JsonReader standIn = read.Section(ads, "standIn");
  std::string fill, outcome;
  read.Read(standIn, "fill", fill);
  read.Read(standIn, "outcome", outcome);
  if (fill == "neverLoads") s.standInFill = AdFill::NeverLoads;
  else if (fill == "failsToLoad") s.standInFill = AdFill::FailsToLoad;
  if (outcome == "skipped") s.standInOutcome = AdOutcome::Skipped;
  else if (outcome == "failed") s.standInOutcome = AdOutcome::Failed;
  JsonReader analytics = read.Section(top, "analytics");
  read.Read(analytics, "collector", s.analyticsCollector);
  std::string server;
  JsonReader packages = read.Section(top, "packages");
  read.Read(packages, "server", server);
  if (IsPackageServer(server)) s.packageServer = server;
  else if (!server.empty() && first.empty()) first = "packages.server must be https (or http to 127.0.0.1) and end in /android/";
  if (error && !first.empty()) *error = first;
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
