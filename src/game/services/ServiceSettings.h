#pragma once
#include <filesystem>
#include <string>

#include "engine/ads/AdSettings.h"

namespace voxelle {

// The addresses and identifiers of the outside services, from
// data/settings.json. Missing keys keep these defaults.
struct ServiceSettings {
  std::string feedbackEndpoint;  // must be https
  std::string facebookPage, twitterPage;
  std::string storeAndroid, storeApple, storeDesktop;

  std::string adRewardIdAndroid, adRewardIdOther;  // "publisher/unit"
  bool testDevice = false;
  std::string testDeviceId;  // 32 hexadecimal digits
  std::string primaryLabel = "Primary";
  std::string fallbackGameIdAndroid, fallbackGameIdOther;  // decimal digits
  std::string fallbackLabel = "Fallback";
  AdFill standInFill = AdFill::Fills;
  AdOutcome standInOutcome = AdOutcome::Finished;

  std::string analyticsCollector;  // empty: events stay in the local file
  // The world package server's base address, ending in "/android/"; empty
  // (or refused by IsPackageServer) keeps the game's own.
  std::string packageServer;

  // Reads the file; on any fault logs one line and returns the defaults.
  static ServiceSettings Load(const std::filesystem::path& file);
  static ServiceSettings FromJson(const std::string& text, std::string* error = nullptr);
  // An https address with a host: the only kind the feedback form posts to.
  static bool IsHttps(const std::string& url);
  // An https base ending in "/android/", or plain http to this machine only
  // (a local mirror, the tests): packages are never fetched unencrypted
  // from elsewhere.
  static bool IsPackageServer(const std::string& url);
};

}  // namespace voxelle
